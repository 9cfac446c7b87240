#!/usr/bin/env bash
# The whole reliability audit against a build, as one table: a row per probe with its figures,
# PASS or FAIL and how long it took. Exits 1 when any row fails. What went wrong in a row is in
# its log, under BUILD_DIR/audit/.
#
#   scripts/audit/run_all.sh [--no-sanitized] [--no-gui]
#
#   BUILD_DIR       the build to audit (default build/); `make audit` builds it first
#   ASAN_BUILD_DIR  the build of ovalbook-cli under AddressSanitizer and UndefinedBehaviorSanitizer
#                   for the hostile set (default build-asan/, configured and brought up to date
#                   here; its time is part of that row)
#   SIGKILL_TRIES, SIGNAL_TRIES   (default 200 and 150)
#   JOBS            parallel runs of the hostile set (default nproc)
#
# The kill probes save the largest database the format holds, with the kills spread over the
# whole measured duration of a save. The GUI rows start the real desktop program under Xvfb and
# work it with xdotool (both installed from Debian's packages when missing).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$root/build}
case $build in /*) ;; *) build=$PWD/$build ;; esac
asan_build=${ASAN_BUILD_DIR:-$root/build-asan}
case $asan_build in /*) ;; *) asan_build=$PWD/$asan_build ;; esac
sanitized=yes gui=yes
for option in "$@"; do
  case $option in
    --no-sanitized) sanitized=no ;;
    --no-gui) gui=no ;;
    *) echo "usage: run_all.sh [--no-sanitized] [--no-gui]" >&2; exit 1 ;;
  esac
done
[ -x "$build/ovalbook-cli" ] || { echo "no $build/ovalbook-cli: build first" >&2; exit 1; }

results=$build/audit
rm -rf "$results" && mkdir -p "$results"
export BUILD_DIR=$build AUDIT_RESULTS=$results
# Made once, shared by the probes.
export AUDIT_LARGEST=$results/largest.obd AUDIT_HOSTILE=$results/hostile
if [ -x "$build/bench/ovalbook_bench" ]; then
  "$build/bench/ovalbook_bench" --write-database="$AUDIT_LARGEST" > /dev/null
else
  "$build/ovalbook-cli" demo "$AUDIT_LARGEST" --players 32767 --matches 32767 > /dev/null
fi
maker=$build/fuzz/hostile_database_maker
[ -x "$maker" ] || maker=$root/build-fuzz/hostile_database_maker
if [ -x "$maker" ]; then "$maker" "$AUDIT_HOSTILE" > /dev/null; fi

failed=0
printf '%-38s %-6s %7s  %s\n' "probe" "result" "time" "figures"
# row NAME COMMAND...: runs one probe, its standard error into its log.
row() {
  local name=$1 slug start figures status seconds
  shift
  slug=$(echo "$name" | tr -c 'A-Za-z0-9\n' '-' | tr -s '-' | sed 's/-$//')
  start=$(date +%s.%N)
  "$@" > "$results/$slug.out" 2> "$results/$slug.log"
  status=$?
  figures=$(tail -n 1 "$results/$slug.out")
  seconds=$(awk -v a="$(date +%s.%N)" -v b="$start" 'BEGIN { printf "%.1f", a - b }')
  if [ "$status" = 0 ]; then result=PASS; else result=FAIL failed=1; fi
  printf '%-38s %-6s %6ss  %s\n' "$name" "$result" "$seconds" "${figures:-(no figures; see $results/$slug.log)}"
}

# The sanitized command-line tool brought up to date, then the hostile set. GCC's "undefined"
# leaves out float-cast-overflow, the conversion of a huge score to a whole number.
sanitized_row() {
  cmake -S "$root" -B "$asan_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DOVALBOOK_TESTS=OFF -DOVALBOOK_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    >&2 || return 1
  local targets=(ovalbook-cli)
  grep -q '^OVALBOOK_GUI:BOOL=ON' "$asan_build/CMakeCache.txt" && targets+=(ovalbook-site)
  cmake --build "$asan_build" -j "${JOBS:-$(nproc)}" --target "${targets[@]}" >&2 || {
    echo "the sanitized build failed"
    return 1
  }
  CLI=$asan_build/ovalbook-cli "$here/hostile_reports.sh"
}

# The GUI tests that kill the real program and start it again.
gui_tests_row() {
  local out
  out=$(cd "$build" && QT_QPA_PLATFORM=offscreen ctest -R 'gui\..*(crash|recover|terminat)' \
    --output-on-failure 2>&1)
  local status=$?
  echo "$out" >&2
  echo "$out" | grep -E 'tests passed|No tests were found' | tail -n 1
  return $status
}

row "SIGKILL during copy of the largest db" "$here/sigkill_save.sh" "${SIGKILL_TRIES:-200}"
row "SIGTERM/INT/HUP during copy" "$here/signals.sh" "${SIGNAL_TRIES:-150}"
row "save and output targets" "$here/targets.sh"
row "header files a database names" "$here/header_files.sh"
row "bad command lines" "$here/bad_command_lines.sh"
row "the site's folder (links, leftovers)" "$here/site_folder.sh"
row "hostile markup and control bytes" "$here/hostile_content.sh"
row "hostile set, normal build" "$here/hostile_reports.sh"
if [ "$sanitized" = yes ]; then
  row "hostile set, ASan/UBSan build" sanitized_row
fi
if [ "$gui" = yes ]; then
  row "GUI recovery after SIGKILL" "$here/gui_recovery.sh" KILL
  row "GUI recovery after SIGTERM" "$here/gui_recovery.sh" TERM
  row "GUI tests that kill the program" gui_tests_row
fi
echo "logs: $results"
exit $failed
