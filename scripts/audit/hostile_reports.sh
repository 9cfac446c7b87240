#!/usr/bin/env bash
# Every report a user can ask for, on every database of the hostile set (hostile_databases in
# common.sh: markup, control bytes, score points of 3e38, infinity and NaN, negative and huge
# tallies, references outside their tables, impossible dates, full and odd names, damaged files):
# `info`, report types 0 to 23 in text, CSV and HTML, the player's record of the last player,
# the match report of the first and last match in text and HTML, and the whole site with its
# charts. No run may crash, hang, end other than with status 0, 1 or 2, or, in a sanitized build
# (CLI=build-asan/ovalbook-cli), draw a single AddressSanitizer or UndefinedBehaviorSanitizer
# report. Leaks at exit are not counted: a command ends at once and gives everything back.
#   scripts/audit/hostile_reports.sh            runs the set, JOBS at a time (default nproc)
#   scripts/audit/hostile_reports.sh --one DB   the runs of one database (used by the above)
source "$(dirname "$0")/common.sh"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:halt_on_error=1:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
today=01/07/2025
sanitizer_report='runtime error:|ERROR: AddressSanitizer|ERROR: LeakSanitizer|SUMMARY: (Address|UndefinedBehavior)Sanitizer'

# One database: prints "RUNS REPORTS CRASHES HANGS ODD"; each bad run on standard error.
one() {
  local db=$1 name runs=0 reports=0 crashes=0 hangs=0 odd=0 status players matches
  name=$(basename "$db" .obd)
  cd "$scratch" || return 1
  run() {
    runs=$((runs + 1))
    timeout 120 "$cli" "$@" > out 2> err
    status=$?
    if grep -qE "$sanitizer_report" err; then
      reports=$((reports + 1))
      echo "$name: sanitizer report: ovalbook-cli $*" >&2
      grep -E -m 3 "$sanitizer_report|^    #[0-3] " err | sed 's/^/    /' >&2
    fi
    if [ "$status" = 124 ]; then
      hangs=$((hangs + 1))
      echo "$name: hang: ovalbook-cli $*" >&2
    elif [ "$status" -gt 128 ]; then
      crashes=$((crashes + 1))
      echo "$name: crash (status $status): ovalbook-cli $*" >&2
    elif [ "$status" -gt 2 ]; then
      odd=$((odd + 1))
      echo "$name: status $status: ovalbook-cli $*: $(head -c 200 err)" >&2
    fi
  }
  run info "$db"
  players=$(sed -n 's/^Players: //p' out)
  matches=$(sed -n 's/^Matches: //p' out)
  local type format
  for type in $(seq 0 23); do
    for format in text csv html; do run report "$db" --type "$type" --format "$format" --today "$today"; done
  done
  if [ "${players:-0}" -gt 0 ]; then
    run report "$db" --type 0 --player "$players" --format html --today "$today" --history
    run report "$db" --type 0 --player "$players" --today "$today" --list all --no-history
  fi
  for match in 1 "${matches:-0}"; do
    [ "$match" -gt 0 ] || continue
    run match-report "$db" --match "$match" --today "$today"
    run match-report "$db" --match "$match" --format html --today "$today"
  done
  rm -rf site && mkdir site
  run site "$db" site --prefix abc --today "$today" \
    --pages players,matches,ladder,points,young,bar,pie,grades
  echo "$runs $reports $crashes $hangs $odd"
}

if [ "${1:-}" = --one ]; then
  one "$2"
  exit 0
fi

hostile=$(hostile_databases) || exit 1
databases=("$hostile"/*.obd)
export BUILD_DIR=$build CLI=$cli
totals=$(printf '%s\n' "${databases[@]}" |
  xargs -P "${JOBS:-$(nproc)}" -I{} "$root/scripts/audit/hostile_reports.sh" --one {} |
  awk '{ for (i = 1; i <= 5; i++) t[i] += $i } END { print t[1] + 0, t[2] + 0, t[3] + 0, t[4] + 0, t[5] + 0 }')
read -r runs reports crashes hangs odd <<< "$totals"
kind=normal
sanitized "$cli" && kind=ASan/UBSan
verdict "$kind build, ${#databases[@]} databases, $runs runs: $reports sanitizer reports, $crashes crashes, $hangs hangs, $odd other statuses" \
  '[ "$runs" -gt 0 ]' '[ "$reports" = 0 ]' '[ "$crashes" = 0 ]' '[ "$hangs" = 0 ]' '[ "$odd" = 0 ]'
