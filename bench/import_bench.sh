#!/usr/bin/env bash
# Times the import of the largest spreadsheets the database format holds (32767 players, 32767
# matches and a full scorecard for each side of every match: 1.1 million rows) against "cp" of
# the same CSV files, taking turns in the same run, so both see the same disk, cache and load.
#
#   bench/import_bench.sh BUILD_DIR
#
# The files are written by tests/data/import/make_club.py --largest. Each of RUNS runs (default
# 5) imports players, matches and scorecards into a new database, one command each as a user
# would, then copies the CSV files with cp, and with cp and sync (the import ends in a save that
# flushes its file to the disk; cp does not). Then the import without its save: each kind again
# with --dry-run over the database as it was before that kind (the file read, every row worked
# out and the table printed, nothing written), and the save alone: "ovalbook-cli copy" of the
# database the import made. The medians, their ratios and the peak memory are printed.
set -euo pipefail
build=${1:?usage: bench/import_bench.sh BUILD_DIR}
cli=$build/ovalbook-cli
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/ovalbook-import-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
python3 "$here/tests/data/import/make_club.py" "$work/csv" --largest
ls -l "$work"/csv/*.csv | awk '{ bytes += $5 } END { printf "CSV files: %.1f MB\n", bytes / 1e6 }'

ns_now() { date +%s%N; }
ms_since() { echo $((($(ns_now) - $1) / 1000000)); }
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1fx", a / (b > 0 ? b : 1) }'; }
kinds=(players matches scorecards)
declare -A kind_times
import_times=()
copy_times=()
synced_times=()
save_times=()
dry_times=()
for run in $(seq "${RUNS:-5}"); do
  rm -rf "$work/copy" "$work/big.obd" "$work/saved.obd"
  "$cli" new "$work/big.obd" --code union > /dev/null
  line="run $run:"
  whole=$(ns_now)
  for kind in "${kinds[@]}"; do
    cp "$work/big.obd" "$work/before-$kind.obd"
    start=$(ns_now)
    "$cli" import "$kind" "$work/big.obd" "$work/csv/$kind.csv" --create --today 01/01/2025 > /dev/null
    ms=$(ms_since "$start")
    kind_times[$kind]+=" $ms"
    line="$line $kind $ms ms,"
  done
  import_times+=("$(ms_since "$whole")")
  mkdir "$work/copy"
  start=$(ns_now)
  cp "$work"/csv/*.csv "$work/copy/"
  copy_times+=("$(ms_since "$start")")
  rm -rf "$work/copy"
  mkdir "$work/copy"
  start=$(ns_now)
  cp "$work"/csv/*.csv "$work/copy/" && sync "$work"/copy/*.csv
  synced_times+=("$(ms_since "$start")")
  rm -rf "$work/copy"
  start=$(ns_now)
  for kind in "${kinds[@]}"; do
    "$cli" import "$kind" "$work/before-$kind.obd" "$work/csv/$kind.csv" --create --dry-run \
      --today 01/01/2025 > /dev/null
  done
  dry_times+=("$(ms_since "$start")")
  rm -f "$work"/before-*.obd
  start=$(ns_now)
  "$cli" copy "$work/big.obd" "$work/saved.obd" > /dev/null
  save_times+=("$(ms_since "$start")")
  echo "$line import ${import_times[-1]} ms; cp ${copy_times[-1]} ms, cp + sync" \
    "${synced_times[-1]} ms; without the saves ${dry_times[-1]} ms; save alone ${save_times[-1]} ms"
done
"$cli" info "$work/big.obd" | grep -E '^(Players|Matches|Scorecards):'
import_ms=$(median "${import_times[@]}")
copy_ms=$(median "${copy_times[@]}")
synced_ms=$(median "${synced_times[@]}")
save_ms=$(median "${save_times[@]}")
dry_ms=$(median "${dry_times[@]}")
peak=$( { /usr/bin/time -f '%M' "$cli" import scorecards "$work/big.obd" "$work/csv/scorecards.csv" \
          --dry-run --today 01/01/2025 > /dev/null; } 2>&1 | tail -1)
echo "medians of ${RUNS:-5} runs:"
for kind in "${kinds[@]}"; do
  # shellcheck disable=SC2086
  printf '  import %-11s %6s ms\n' "$kind" "$(median ${kind_times[$kind]})"
done
printf '  import, all three  %6s ms\n' "$import_ms"
printf '  cp of the CSVs     %6s ms   import / cp:        %s\n' "$copy_ms" "$(ratio "$import_ms" "$copy_ms")"
printf '  cp + sync          %6s ms   import / cp + sync: %s\n' "$synced_ms" "$(ratio "$import_ms" "$synced_ms")"
printf '  without the saves  %6s ms   (--dry-run of each kind: %s of cp)\n' "$dry_ms" \
  "$(ratio "$dry_ms" "$copy_ms")"
printf '  save alone         %6s ms   (ovalbook-cli copy of the %s MB database: %s of cp)\n' \
  "$save_ms" "$(($(stat -c %s "$work/big.obd") / 1000000))" "$(ratio "$save_ms" "$copy_ms")"
echo "  peak memory of the scorecards preview: ${peak} KB"
