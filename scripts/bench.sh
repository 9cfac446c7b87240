#!/usr/bin/env bash
# Times open and save of the largest database against plain copies of the same file.
#
#   scripts/bench.sh BUILD_DIR [options for ovalbook_bench...]
#
# 1. ovalbook_bench: open, save and open-then-save inside one process, next to a plain copy of
#    the same file (read whole and write whole, std::filesystem::copy_file, and a copy flushed
#    to the disk as a save is), REPETITIONS times (default 5); medians and their ratios to the
#    plain copy are printed at the end.
# 2. ovalbook_bench: every report on the same database, each run paired with a read of the
#    tables it reads; a table of the medians, their ratio and the peak memory.
# 3. Whole processes: "ovalbook-cli copy big.obd out.obd" against "cp big.obd out.obd", with
#    hyperfine when it is installed, otherwise RUNS timed runs each (default 10).
# 4. The desktop program offscreen, when it is built: opening the database at start-up until
#    the main window shows it (ovalbook_open_bench), and each list window's fill
#    (ovalbook_list_bench).
# 5. bench/site_bench.sh: the whole web site of the same database (parts SITE_PAGES) against
#    "cp -r" of the site it wrote.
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
"$bench" --benchmark_filter='^BM_(Copy|Open|Save)' --benchmark_repetitions="${REPETITIONS:-5}" \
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
    printf "  %-24s %12s %14s %14s %14s\n", "", "median", "/ copy_file", "/ read+write", "/ flushed copy"
    for (i = 1; i <= n; ++i) {
      name = order[i]
      print sprintf("  %-24s %9.1f %s", name, t[name], unit) ratio(t[name], t["BM_CopyFile"]) \
        ratio(t[name], t["BM_CopyReadWrite"]) ratio(t[name], t["BM_CopyReadWriteFsync"])
    }
  }' "$work/bench.csv"

echo
echo "== Every report, each run against a read of the tables it reads"
"$bench" --benchmark_filter='^BM_Statistics/' "$@" > "$work/statistics.txt"
echo "  type   run ms   read ms   ratio   peak memory   lines"
sed -nE 's/.*type:([0-9]+).*median ([0-9.]+) ms, read ([0-9.]+) ms, ratio ([0-9.]+x); peak ([0-9]+ MB).*, ([0-9]+) lines.*/\1 \2 \3 \4 \5 \6/p' \
  "$work/statistics.txt" |
  awk '{ printf "  %4s %8s %9s %7s %9s %s %7s\n", $1, $2, $3, $4, $5, $6, $7 }'

echo
echo "== Whole processes: ovalbook-cli copy against cp"
"$bench" --write-database="$work/big.obd"
ls -l "$work/big.obd"
cp_command="cp $work/big.obd $work/out-cp.obd"
copy_command="$cli copy $work/big.obd $work/out-copy.obd"
if command -v hyperfine > /dev/null; then
  hyperfine --warmup 2 --runs "${RUNS:-10}" --export-csv "$work/processes.csv" \
    -n cp "$cp_command" -n "ovalbook-cli copy" "$copy_command"
  awk -F, 'NR > 1 { name[NR] = $1; median[NR] = $4 }
    END { printf "Medians: cp %.1f ms, ovalbook-cli copy %.1f ms, ratio %.2fx\n",
          median[2] * 1000, median[3] * 1000, median[3] / median[2] }' "$work/processes.csv"
else
  median_ms() {
    local times=()
    for _ in $(seq "${RUNS:-10}"); do
      local start end
      start=$(date +%s%N)
      "$@"
      end=$(date +%s%N)
      times+=($(((end - start) / 1000000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
  }
  cp_ms=$(median_ms $cp_command)
  copy_ms=$(median_ms $copy_command)
  echo "Medians over ${RUNS:-10} runs: cp $cp_ms ms, ovalbook-cli copy $copy_ms ms," \
    "ratio $(awk -v a="$copy_ms" -v b="$cp_ms" 'BEGIN { printf "%.2f", b > 0 ? a / b : 0 }')x"
fi
cmp "$work/big.obd" "$work/out-copy.obd" && echo "ovalbook-cli copy reproduced the file byte for byte"
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f "ovalbook-cli copy: %e s wall, %M KB peak memory" $copy_command
  /usr/bin/time -f "cp: %e s wall, %M KB peak memory" $cp_command
fi

if [ -x "$build/bench/ovalbook_open_bench" ] && [ -x "$build/bench/ovalbook_list_bench" ]; then
  echo
  echo "== The desktop program, offscreen: the database opened at start-up, and the list windows"
  QT_QPA_PLATFORM=offscreen "$build/bench/ovalbook_open_bench" "$work/big.obd" 2>/dev/null
  QT_QPA_PLATFORM=offscreen "$build/bench/ovalbook_list_bench" "$work/big.obd" 3 2>/dev/null
fi

echo
echo "== The whole web site of the same database against cp -r of what it wrote"
"$(dirname "$0")/../bench/site_bench.sh" "$build" "${SITE_PAGES:-players,matches,ladder,points,young,grades}" "$work/big.obd"
