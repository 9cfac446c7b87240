#!/usr/bin/env bash
# What may already be in the folder `ovalbook-cli site` writes into. Pages are written only as
# regular files inside the folder: a symbolic link, a hard link, a pipe or a folder in a page's
# place is replaced as a directory entry or refused with a message, never followed, so nothing
# outside the folder changes. Of the files named like a killed save's leftover
# (.NAME.saving-PID-XXXXXX), only those of a page this site writes, whose process is gone, are
# removed; a foreign file of that shape stays.
source "$(dirname "$0")/common.sh"
cd "$scratch" || exit 1
pass=0 fail=0
check() {
  if [ "$2" = 0 ]; then pass=$((pass + 1)); else
    fail=$((fail + 1))
    echo "FAILED: $1" >&2
  fi
}
# A process id that is surely gone.
gone=$(sh -c 'echo $$')

# The folder outside, as it was: names, kinds and contents.
outside_state() { (cd elsewhere && find . -printf '%p %y %s\n' | sort && find . -type f -exec cat {} +) | sha256sum; }

# site OUTDIR [PREFIX]: the demo's players and matches, ended within 60 s.
site() {
  timeout 60 "$cli" site "$demo" "$1" --prefix "${2:-abc}" --pages players,matches \
    --today 01/07/2025 > /dev/null 2> err
}
# The command either wrote the page as a regular file or refused with a message.
replaced_or_refused() { { [ "$2" = 0 ] && [ -f "$1" ] && [ ! -L "$1" ]; } || { [ "$2" != 0 ] && [ -s err ]; }; }

# The folder outside, made anew for each case so that one case's damage shows only once.
make_elsewhere() {
  rm -rf elsewhere && mkdir -p elsewhere/folder
  echo "outside, reached through a link" > elsewhere/linked.txt
  echo "outside, sharing its data with a page" > elsewhere/hard.txt
  echo "outside, in a folder a link names" > elsewhere/folder/keep.txt
  before=$(outside_state)
}
make_elsewhere

# One thing in one page's place at a time, so that a refusal of one hides none of the others.
# in_place WHAT MAKE...: makes it with MAKE in a fresh folder, then writes the site.
in_place() {
  local what=$1
  shift
  rm -rf site && mkdir site
  make_elsewhere
  "$@"
  site site
  status=$?
  [ "$status" -lt 124 ]; check "$what: site ends (status $status)" $?
  [ "$(outside_state)" = "$before" ] && [ ! -e elsewhere/missing.htm ]
  check "$what: nothing outside the folder changed" $?
}
in_place "a link to a file outside" ln -s ../elsewhere/linked.txt site/abchome.htm
replaced_or_refused site/abchome.htm "$status"; check "  replaced or refused" $?
in_place "a dangling link out of the folder" ln -s ../elsewhere/missing.htm site/abcplayers.htm
replaced_or_refused site/abcplayers.htm "$status"; check "  replaced or refused" $?
in_place "a link to a folder outside" ln -s ../elsewhere/folder site/abcp1.htm
in_place "a hard link to a file outside" ln elsewhere/hard.txt site/abcm1.htm
replaced_or_refused site/abcm1.htm "$status"; check "  replaced or refused" $?
in_place "a pipe" mkfifo site/abcp2.htm
# A page's name taken by a folder: refused, or the folder left as it was.
in_place "a folder" mkdir site/abchome.htm
[ -d site/abchome.htm ] || [ "$status" = 0 ]; check "  the folder kept or the page written" $?

# Leftovers: a killed save of a page this site writes goes; anything else of that shape stays.
rm -rf site && mkdir site
echo mine > "site/.abchome.htm.saving-$gone-Kl0123"
echo foreign > "site/.notes.txt.saving-$gone-AbC123"
echo foreign > "site/.abcnotapage.htm.saving-$gone-XyZ789"
echo foreign > "site/.abchome.htm.saving-$$-QwE456"
echo foreign > "site/.abchome.htm.saving-$gone-not-one"
site site
check "site beside leftovers written (status $?)" $?
[ ! -e "site/.abchome.htm.saving-$gone-Kl0123" ]; check "a killed save of a page removed" $?
[ -e "site/.notes.txt.saving-$gone-AbC123" ]; check "a foreign file with a dead process kept" $?
[ -e "site/.abcnotapage.htm.saving-$gone-XyZ789" ]; check "a name that is no page of the site kept" $?
[ -e "site/.abchome.htm.saving-$$-QwE456" ]; check "a save of a live process kept" $?
[ -e "site/.abchome.htm.saving-$gone-not-one" ]; check "a name not made by a save kept" $?

# A prefix that climbs out of the folder is refused before anything is written.
rm -rf site && mkdir site
for prefix in ../ /tm a/b .. "-x"; do
  rm -rf site && mkdir site
  make_elsewhere
  site site "$prefix"
  status=$?
  [ "$status" != 0 ] && [ -s err ] && [ "$(outside_state)" = "$before" ] && [ -z "$(ls -A site)" ]
  check "--prefix $prefix refused (status $status)" $?
done
[ -z "$(find . -mindepth 1 -maxdepth 1 -not -name site -not -name elsewhere -not -name err)" ]
check "nothing written beside the folder" $?

verdict "$pass passed, $fail failed" '[ "$fail" = 0 ]'
