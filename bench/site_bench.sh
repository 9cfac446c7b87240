#!/usr/bin/env bash
# Times the whole web site of the largest database against "cp -r" of the site it wrote, in the
# same run, so both see the same disk, cache and machine load.
#
#   bench/site_bench.sh BUILD_DIR [PAGES] [DATABASE]
#
# PAGES is ovalbook-cli site's --pages list (default every part but the charts, which are
# drawn one picture at a time); DATABASE defaults to the largest database, written afresh with
# ovalbook_bench --write-database. RUNS (default 3) runs of each; the medians and their ratio are
# printed, with the files and bytes written and the peak memory of one run.
set -euo pipefail
build=${1:?usage: bench/site_bench.sh BUILD_DIR [PAGES] [DATABASE]}
pages=${2:-players,matches,ladder,points,young,grades}
cli=$build/ovalbook-cli
work=$(mktemp -d "${TMPDIR:-/tmp}/ovalbook-site-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
database=${3:-}
if [ -z "$database" ]; then
  "$build/bench/ovalbook_bench" --write-database="$work/big.tmp"
  mv "$work/big.tmp" "$work/big.obd"
  database=$work/big.obd
fi

ms_now() { date +%s%N; }
site_times=()
copy_times=()
for run in $(seq "${RUNS:-3}"); do
  rm -rf "$work/site" "$work/copy"
  mkdir "$work/site"
  start=$(ms_now)
  "$cli" site "$database" "$work/site" --prefix big --today 01/06/2024 --pages "$pages" > /dev/null
  middle=$(ms_now)
  cp -r "$work/site" "$work/copy"
  end=$(ms_now)
  site_times+=($(((middle - start) / 1000000)))
  copy_times+=($(((end - middle) / 1000000)))
  echo "run $run: site ${site_times[-1]} ms, cp -r ${copy_times[-1]} ms"
done
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
site_ms=$(median "${site_times[@]}")
copy_ms=$(median "${copy_times[@]}")
echo "pages: $pages"
echo "site: $(find "$work/site" -type f | wc -l) files, $(du -sb "$work/site" | cut -f1) bytes"
echo "medians over ${RUNS:-3} runs: site $site_ms ms, cp -r $copy_ms ms, ratio" \
  "$(awk -v a="$site_ms" -v b="$copy_ms" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')x"
if [ -x /usr/bin/time ]; then
  rm -rf "$work/site" && mkdir "$work/site"
  /usr/bin/time -f "site: %e s wall, %M KB peak memory" \
    "$cli" site "$database" "$work/site" --prefix big --today 01/06/2024 --pages "$pages" > /dev/null
fi
