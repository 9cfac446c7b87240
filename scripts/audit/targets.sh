#!/usr/bin/env bash
# Where output may go: full disks, read-only folders, devices, pipes and links as targets of a
# save (`copy`) and of a command's output (`-o`), and standard output on a full disk. Each case
# must end with the expected status and leave the target as the expectation says.
source "$(dirname "$0")/common.sh"
db=$root/examples/demo.obd
cd "$scratch" || exit 1
pass=0 fail=0
# check WHAT EXPECTED_STATUS ACTUAL_STATUS [CONDITION_RESULT]
check() {
  if [ "$2" = "$3" ] && [ "${4:-0}" = 0 ]; then pass=$((pass + 1)); else
    fail=$((fail + 1))
    echo "FAILED: $1 (status $3, expected $2)" >&2
  fi
}
run() { "$cli" "$@" > /dev/null 2> "$scratch/err"; echo $?; }

# Full disk: /dev/full, and links to it.
check "info > /dev/full" 1 "$("$cli" info "$db" > /dev/full 2> /dev/null; echo $?)"
check "report > /dev/full" 1 "$("$cli" report "$db" --type 1 > /dev/full 2> /dev/null; echo $?)"
check "report -o /dev/full" 1 "$(run report "$db" --type 1 -o /dev/full)"
grep -q "No space left on device" err; check "-o /dev/full says why" 0 $?
ln -s /dev/full full-link.obd
check "copy onto a link to /dev/full" 1 "$(run copy "$db" full-link.obd)"
[ -L full-link.obd ] && [ -c /dev/full ]; check "  link and device stay" 0 $?
check "report -o a link to /dev/full" 1 "$(run report "$db" --type 1 -o full-link.obd)"
if mkdir tiny && mount -t tmpfs -o size=64k tmpfs tiny 2> /dev/null; then
  cp "$db" tiny/club.obd 2> /dev/null
  head -c 60000 /dev/zero > tiny/filler 2> /dev/null
  before=$(sha256sum < tiny/club.obd)
  check "copy onto a full file system" 1 "$(run copy "$db" tiny/club.obd)"
  [ "$(sha256sum < tiny/club.obd)" = "$before" ] && [ -z "$(ls -A tiny | grep saving)" ]
  check "  old file kept, no temporary file" 0 $?
  umount tiny
fi

# A read-only folder, for a user the permissions apply to.
mkdir -p ro && cp "$db" ro/club.obd && chmod 555 ro && chmod 444 ro/club.obd
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
chmod 755 "$scratch"
if id nobody > /dev/null 2>&1; then
  status=$(as_nobody env TMPDIR=/tmp "$cli" copy "$db" ro/club.obd > /dev/null 2>&1; echo $?)
  check "copy into a read-only folder" 1 "$status"
  status=$(as_nobody env TMPDIR=/tmp "$cli" report "$db" --type 1 -o ro/new.txt > /dev/null 2>&1; echo $?)
  check "report -o into a read-only folder" 1 "$status"
  [ ! -e ro/new.txt ]; check "  nothing written" 0 $?
  # `copy` opens through a working folder in TMPDIR (the commands that only read need none).
  mkdir -p open && chmod 777 open
  status=$(as_nobody env TMPDIR=/nonexistent "$cli" copy "$db" open/a.obd > /dev/null 2>&1; echo $?)
  check "copy with a TMPDIR that does not exist: exit 2" 2 "$status"
  mkdir -p locked-tmp && chmod 000 locked-tmp
  status=$(as_nobody env TMPDIR="$scratch/locked-tmp" "$cli" copy "$db" open/b.obd > /dev/null 2>&1; echo $?)
  check "copy with a TMPDIR the user cannot write: exit 2" 2 "$status"
  [ -z "$(ls -A open)" ]; check "  nothing written" 0 $?
  status=$(as_nobody env TMPDIR=/nonexistent "$cli" info "$db" > /dev/null 2>&1; echo $?)
  check "info needs no TMPDIR" 0 "$status"
fi
chmod 755 ro

# Devices, pipes, folders and links as targets.
mkfifo pipe.obd
ln -s missing.obd dangling.obd
ln -s no-folder/x.obd into-missing.obd
mkdir folder.obd
for target in /dev/null pipe.obd dangling.obd into-missing.obd folder.obd; do
  check "copy onto $target refused" 1 "$(timeout 10 "$cli" copy "$db" "$target" > /dev/null 2>&1; echo $?)"
done
[ -c /dev/null ] && [ -p pipe.obd ] && [ -L dangling.obd ] && [ -d folder.obd ]
check "  every target kept its kind" 0 $?
check "report -o /dev/null written straight" 0 "$(run report "$db" --type 1 -o /dev/null)"
(cat pipe.obd > pipe.out &) ; sleep 0.2
check "report -o a pipe written straight" 0 "$(timeout 10 "$cli" report "$db" --type 1 -o pipe.obd > /dev/null 2>&1; echo $?)"
sleep 0.2; [ -s pipe.out ]; check "  the reader got the report" 0 $?
check "a pipe as the database refused at once" 1 "$(timeout 5 "$cli" info pipe.obd > /dev/null 2>&1; echo $?)"
check "a device as the database refused" 1 "$(timeout 5 "$cli" info /dev/zero > /dev/null 2>&1; echo $?)"
truncate -s 200G huge.obd
check "a file larger than any database refused" 1 "$(timeout 5 "$cli" info huge.obd > /dev/null 2>&1; echo $?)"
verdict "$pass passed, $fail failed" '[ "$fail" = 0 ]'
