#!/usr/bin/env bash
# Times open and save of the largest database against plain copies of the same file.
#
#   scripts/bench.sh BUILD_DIR [options for ovalbook_bench...]
#
# 1. ovalbook_bench: open, save, a save after one change and open-then-save inside one process,
#    next to plain reads and copies of the same file (cat's read, std::filesystem::copy_file, a
#    read and write, and a copy flushed to the disk as a save is), REPETITIONS times (default
#    5); medians and their ratios to cat, the copy and the flushed copy are printed at the end.
# 2. ovalbook_bench: every report on the same database inside one process, each run followed
#    by cat and cp of the database file; a table of the medians, the ratios and the peak memory
#    (also written to BUILD_DIR/bench/statistics.md).
#    Then bench/report_bench.sh: every report type in every format as a whole process against
#    cat and cp of the file, on the largest database and the same generator's 1/8, 1/4 and 1/2
#    of it, taking turns (BUILD_DIR/bench/report-speed.md).
# 3. Whole processes: "ovalbook-cli copy big.obd out.obd" against cat, cp and cp + sync of the
#    same file, RUNS times each (default 10), taking turns; BASELINE_CLI adds another build's copy.
# 4. The desktop program offscreen, when it is built: opening the database at start-up until
#    the main window shows it (ovalbook_open_bench), and each list window's fill
#    (ovalbook_list_bench); and under Xvfb, each window from the click that opens it to its
#    settled picture (bench/gui/window_bench.sh; WINDOW_RUNS runs, default 5).
# 5. bench/site_bench.sh: the whole web site of the same database (parts SITE_PAGES) against
#    "cp -r" of the site it wrote.
# 6. bench/import_bench.sh: the import of the largest spreadsheets against cp of the CSV files.
# The files live under $TMPDIR (default /tmp), so that is the disk being measured.
set -euo pipefail
build=${1:?usage: scripts/bench.sh BUILD_DIR [benchmark options...]}
shift
bench=$build/bench/ovalbook_bench
cli=$build/ovalbook-cli
for program in "$bench" "$cli"; do
  [ -x "$program" ] || { echo "bench.sh: $program is not built" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/ovalbook-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "== Open and save inside one process"
"$bench" --benchmark_filter='^BM_(Cat|Copy|Open|Save)' --benchmark_repetitions="${REPETITIONS:-5}" \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/bench.csv" --benchmark_out_format=csv "$@"
echo
echo "Medians (wall time) and ratios:"
awk -F, '
  function ratio(a, b) { return b > 0 ? sprintf(" %13.2fx", a / b) : sprintf(" %14s", "-") }
  /_median"?,/ {
    name = $1; gsub(/"/, "", name); sub(/\/real_time_median$/, "", name); sub(/_median$/, "", name)
    t[name] = $3; unit = $5; gsub(/"/, "", unit); order[++n] = name
  }
  END {
    printf "  %-24s %12s %14s %14s %14s\n", "", "median", "/ cat", "/ copy_file", "/ flushed copy"
    for (i = 1; i <= n; ++i) {
      name = order[i]
      print sprintf("  %-24s %9.1f %s", name, t[name], unit) ratio(t[name], t["BM_Cat"]) \
        ratio(t[name], t["BM_CopyFile"]) ratio(t[name], t["BM_CopyReadWriteFsync"])
    }
  }' "$work/bench.csv"

echo
echo "== Every report inside one process, each run against cat and cp of the database file"
"$bench" --benchmark_filter='^BM_Statistics/' "$@" > "$work/statistics.txt"
mkdir -p "$build/bench"
{
  echo "# Every report inside one process, against cat and cp of the database file"
  echo
  echo "| type | run ms | cat ms | cp ms | / cat | / cp | peak memory | lines |"
  echo "|---:|---:|---:|---:|---:|---:|---:|---:|"
  sed -nE 's/.*type:([0-9]+).*median ([0-9.]+) ms, cat ([0-9.]+) ms, cp ([0-9.]+) ms, ([0-9.]+x) cat, ([0-9.]+x) cp; peak ([0-9]+ MB).*, ([0-9]+) lines.*/| \1 | \2 | \3 | \4 | \5 | \6 | \7 | \8 |/p' \
    "$work/statistics.txt"
} > "$build/bench/statistics.md"
cat "$build/bench/statistics.md"

echo
echo "== Every report as a whole process, against cat and cp of the file, at four sizes"
RUNS="${REPORT_RUNS:-5}" "$(dirname "$0")/../bench/report_bench.sh" "$build"

echo
echo "== Whole processes: ovalbook-cli copy against cat, cp and cp + sync of the same file"
"$bench" --write-database="$work/big.obd"
ls -l "$work/big.obd"
# Each command runs RUNS times (default 10), the commands taking turns, so a busy moment of a
# shared machine falls on all of them alike; the medians are compared.
# BASELINE_CLI=path adds that build's ovalbook-cli copy to the same run.
names=(cat cp "cp + sync" "ovalbook-cli copy")
commands=("cat $work/big.obd > /dev/null"
          "cp $work/big.obd $work/out-cp.obd"
          "cp $work/big.obd $work/out-sync.obd && sync $work/out-sync.obd"
          "$cli copy $work/big.obd $work/out-copy.obd")
if [ -n "${BASELINE_CLI:-}" ]; then
  names+=("baseline copy")
  commands+=("$BASELINE_CLI copy $work/big.obd $work/out-baseline.obd")
fi
for _ in $(seq "${RUNS:-10}"); do
  for i in "${!commands[@]}"; do
    start=$(date +%s%N)
    bash -c "${commands[$i]}"
    end=$(date +%s%N)
    echo "$i $(((end - start) / 1000))" >> "$work/processes.txt"
  done
done
awk -v names="$(IFS=,; echo "${names[*]}")" '
  { t[$1, ++n[$1]] = $2 }
  END {
    count = split(names, name, ",")
    for (i = 0; i < count; ++i) {
      k = n[i]; for (a = 1; a <= k; ++a) v[a] = t[i, a]
      for (a = 1; a <= k; ++a) for (b = a + 1; b <= k; ++b) if (v[b] < v[a]) { x = v[a]; v[a] = v[b]; v[b] = x }
      median[i] = v[int((k + 1) / 2)] / 1000
    }
    printf "  %-20s %10s %9s %9s %11s\n", "", "median", "/ cat", "/ cp", "/ cp + sync"
    for (i = 0; i < count; ++i)
      printf "  %-20s %7.1f ms %8.2fx %8.2fx %10.2fx\n", name[i + 1], median[i],
             median[i] / median[0], median[i] / median[1], median[i] / median[2]
  }' "$work/processes.txt"
cmp "$work/big.obd" "$work/out-copy.obd" && echo "ovalbook-cli copy reproduced the file byte for byte"
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f "ovalbook-cli copy: %e s wall, %M KB peak memory" \
    "$cli" copy "$work/big.obd" "$work/out-time.obd"
  rm -f "$work/out-time.obd"
  /usr/bin/time -f "cp: %e s wall, %M KB peak memory" cp "$work/big.obd" "$work/out-time.obd"
fi

if [ -x "$build/bench/ovalbook_open_bench" ] && [ -x "$build/bench/ovalbook_list_bench" ]; then
  echo
  echo "== The desktop program, offscreen: the database opened at start-up, and the list windows"
  QT_QPA_PLATFORM=offscreen "$build/bench/ovalbook_open_bench" "$work/big.obd" 2>/dev/null
  QT_QPA_PLATFORM=offscreen "$build/bench/ovalbook_list_bench" "$work/big.obd" 3 2>/dev/null
fi

echo
if [ -x "$build/app/ovalbook" ] && command -v Xvfb > /dev/null && command -v xdotool > /dev/null; then
  echo "== The desktop program's windows under Xvfb, from the click to the settled picture"
  # BASELINE_BUILD=dir times that build's program in the same runs, beside this one.
  "$(dirname "$0")/../bench/gui/window_bench.sh" "$build" "$work/big.obd" "${WINDOW_RUNS:-5}" \
    ${BASELINE_BUILD:+"$BASELINE_BUILD"} || echo "(the windows' timing stopped; the rest goes on)"
else
  echo "== The windows under Xvfb need xvfb and xdotool: scripts/install-deps.sh --bench"
fi

echo
echo "== The whole web site of the same database against cp -r of what it wrote"
"$(dirname "$0")/../bench/site_bench.sh" "$build" "${SITE_PAGES:-players,matches,ladder,points,young,grades}" "$work/big.obd"

echo
echo "== The import of the largest spreadsheets against cp of the CSV files"
"$(dirname "$0")/../bench/import_bench.sh" "$build"
