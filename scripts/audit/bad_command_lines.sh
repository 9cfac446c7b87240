#!/usr/bin/env bash
# Command lines a script may get wrong: each must end with a message and status 1 (a usage or
# file error) or 2 (the program's own message, as the window would show it), never exit 0, a
# crash, an abort, a hang or a file written. A value that is not what its option takes (a day
# that does not exist, a number that is none, a file that is missing, a word after a lone
# option) is such a line. An unknown command says so in one line and where to look, without the
# whole usage.
source "$(dirname "$0")/common.sh"
shopt -s extglob
db=$root/examples/demo.obd
cd "$scratch" || exit 1
mkdir -p site
lines=(
  "" "nosuch" "--nosuch" "new" "new ''" "new a.obd b.obd" "new a.obd --code" "new a.obd --code rugby"
  "copy" "copy $db" "copy '' out.obd" "copy $db ''" "copy missing.obd out.obd" "copy $db a b"
  "copy $db --force" "copy $db -x.obd" "copy -- $db" "new --force" "demo -x.obd"
  "info" "info ''" "info missing.obd" "info $db extra" "info /" "info /dev/null"
  "report" "report $db" "report ''" "report $db --type" "report $db --type x" "report $db --type -1"
  "report $db --type 25" "report $db --type 99999999999" "report $db --type 1 --format pdf"
  "report $db --type 1 --club x" "report $db --type 1 --club 9999"
  "report $db --type 1 --to 2024-01-01" "report $db --type 1 --today 00/00/0000" "report $db --type 1 --today"
  "report $db --type 1 --from 31/02/2024" "report $db --type 1 --from 29/02/2023"
  "report $db --type 1 --to 31/02/2024" "report $db --type 1 --from 32/01/2024"
  "report $db --type 11 --qualify abc" "report $db --type 11 --qualify -5"
  "report $db --type 1 --format html --header-file missing.htm"
  "report $db --type 1 -o -x.txt"
  "report $db --type 1 --length abc" "report $db --type 1 --rating 9" "report $db --type 1 --list none"
  "report $db --type 1 --code rugby" "report $db --type 1 --team 1 --player 1" "report $db --type 0 --team 1"
  "report $db --type 1 --player 1" "report $db --type 1 -o" "report $db --type 1 -o ''"
  "report $db --type 1 --header-file" "report $db --type 1 --unknown 3" "report a b --type 1"
  "match-report" "match-report $db" "match-report $db --match" "match-report $db --match x"
  "match-report $db --match 0" "match-report $db --match 999999" "match-report $db --match -3"
  "match-report $db --match 1 --format csv" "match-report $db --match 1 --today 30/02/2023"
  "match-report $db --match 1 -o" "match-report $db --match 1 --header-file" "match-report '' --match 1"
  "match-report $db --match 1 --format html --header-file missing.htm"
  "site $db site --prefix abc --from 31/02/2024" "site $db site --prefix abc --from 29/02/2023"
  "site $db site --prefix abc --to 31/02/2024" "site $db site --prefix abc --pages ''"
  "site $db site --prefix -x" "site $db site --prefix abc --pages nosuch" "site $db"
  "site $db site --prefix abc --today 31/02/2024" "site $db -x --prefix abc"
  "demo" "demo ''" "demo a.obd --seed" "demo a.obd --matches x" "demo a.obd --players -5"
  "demo a.obd --matches 99999999" "demo a.obd --code" "demo a.obd --bogus"
  "--help extra" "--version --bogus" "--version extra" "-h extra"
)
crashes=0 exit0=0 other=0 silent=0 written=0
for line in "${lines[@]}"; do
  before=$(find . -path ./err -prune -o -print | sort)
  eval "timeout 20 \"$cli\" $line" > /dev/null 2> err
  status=$?
  if [ "$status" -ge 124 ]; then
    crashes=$((crashes + 1))
    echo "CRASH/HANG ($status): $line" >&2
  elif [ "$status" = 0 ]; then
    exit0=$((exit0 + 1))
    echo "exit 0: $line" >&2
  elif [ "$status" != 1 ] && [ "$status" != 2 ]; then
    other=$((other + 1))
    echo "status $status: $line: $(head -c 200 err)" >&2
  fi
  [ "$status" != 0 ] && [ ! -s err ] && { silent=$((silent + 1)); echo "no message: $line" >&2; }
  rm -f err
  [ "$(find . -path ./err -prune -o -print | sort)" = "$before" ] || {
    written=$((written + 1))
    echo "wrote a file: $line" >&2
    find . -mindepth 1 -not -path ./site -exec rm -rf {} + 2> /dev/null
    find site -mindepth 1 -delete
  }
done

# An unknown command: one line naming it, then where to look.
"$cli" nosuch > /dev/null 2> err
unknown_lines=$(wc -l < err)
[ "$unknown_lines" = 2 ] && grep -q nosuch err && [[ "$(tail -n 1 err)" == "Try 'ovalbook-cli --help'"?(.) ]]
unknown_ok=$?
[ "$unknown_ok" = 0 ] || echo "unknown command: $unknown_lines lines: $(head -c 300 err)" >&2

verdict "${#lines[@]} lines: $exit0 exited 0, $crashes crashed or hung, $other other than status 0-2, $silent without a message, $written wrote a file; unknown command: $unknown_lines lines" \
  '[ "$exit0" = 0 ]' '[ "$crashes" = 0 ]' '[ "$other" = 0 ]' '[ "$silent" = 0 ]' \
  '[ "$written" = 0 ]' '[ "$unknown_ok" = 0 ]'
