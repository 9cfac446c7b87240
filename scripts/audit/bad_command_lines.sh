#!/usr/bin/env bash
# Command lines a script may get wrong: each must end with a message and status 1 (a usage or
# file error) or 2 (the program's own message, as the window would show it), never a crash, an
# abort, a hang or a file written.
source "$(dirname "$0")/common.sh"
db=$root/examples/demo.obd
cd "$scratch" || exit 1
lines=(
  "" "nosuch" "--nosuch" "new" "new ''" "new a.obd b.obd" "new a.obd --code" "new a.obd --code rugby"
  "copy" "copy $db" "copy '' out.obd" "copy $db ''" "copy missing.obd out.obd" "copy $db a b"
  "info" "info ''" "info missing.obd" "info $db extra" "info /" "info /dev/null"
  "report" "report $db" "report ''" "report $db --type" "report $db --type x" "report $db --type -1"
  "report $db --type 25" "report $db --type 99999999999" "report $db --type 1 --format pdf"
  "report $db --type 1 --club x" "report $db --type 1 --club 9999"
  "report $db --type 1 --to 2024-01-01" "report $db --type 1 --today 00/00/0000" "report $db --type 1 --today"
  "report $db --type 1 --length abc" "report $db --type 1 --rating 9" "report $db --type 1 --list none"
  "report $db --type 1 --code rugby" "report $db --type 1 --team 1 --player 1" "report $db --type 0 --team 1"
  "report $db --type 1 --player 1" "report $db --type 1 -o" "report $db --type 1 -o ''"
  "report $db --type 1 --header-file" "report $db --type 1 --unknown 3" "report a b --type 1"
  "match-report" "match-report $db" "match-report $db --match" "match-report $db --match x"
  "match-report $db --match 0" "match-report $db --match 999999" "match-report $db --match -3"
  "match-report $db --match 1 --format csv" "match-report $db --match 1 --today 30/02/2023"
  "match-report $db --match 1 -o" "match-report $db --match 1 --header-file" "match-report '' --match 1"
  "demo" "demo ''" "demo a.obd --seed" "demo a.obd --matches x" "demo a.obd --players -5"
  "demo a.obd --matches 99999999" "demo a.obd --code" "demo a.obd --bogus"
)
crashes=0 wrong=0 written=0
for line in "${lines[@]}"; do
  before=$(ls -A | wc -l)
  eval "timeout 20 \"$cli\" $line" > /dev/null 2> err
  status=$?
  if [ "$status" -ge 124 ]; then
    crashes=$((crashes + 1))
    echo "CRASH/HANG ($status): $line" >&2
  elif { [ "$status" != 1 ] && [ "$status" != 2 ]; } || [ ! -s err ]; then
    wrong=$((wrong + 1))
    echo "status $status: $line: $(head -c 200 err)" >&2
  fi
  rm -f err
  [ "$(ls -A | wc -l)" = "$before" ] || { written=$((written + 1)); echo "wrote a file: $line" >&2; }
done
row "bad command lines" "${#lines[@]}: $crashes crashed or hung, $wrong other than status 1 or 2, $written wrote a file"
[ "$crashes" = 0 ] && [ "$wrong" = 0 ]
