#!/usr/bin/env bash
# Times the whole web site of the largest database, without its charts and with them, each
# against "cp -r" of the site it wrote, in the same run, so every figure sees the same disk,
# cache and machine load.
#
#   bench/site_bench.sh BUILD_DIR [PAGES] [DATABASE]
#
# PAGES is ovalbook-cli site's --pages list without the charts (default every other part); the
# second site adds bar,pie to it. DATABASE defaults to the largest database, written afresh with
# ovalbook_bench --write-database. RUNS (default 3) runs of each, taken in turn; the medians and
# their ratios are printed, with the files and bytes written and the peak memory of one run of
# each.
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

variants=(plain charts)
declare -A pages_of=([plain]="$pages" [charts]="$pages,bar,pie")
declare -A site_times=() copy_times=()

ms_now() { date +%s%N; }
# The completion message is kept aside, and shown only when the site fails.
site() {
  "$cli" site "$database" "$1" --prefix big --today 01/06/2024 --pages "$2" > /dev/null \
    2> "$work/site.log" || { cat "$work/site.log" >&2; return 1; }
}

for run in $(seq "${RUNS:-3}"); do
  for variant in "${variants[@]}"; do
    out=$work/$variant
    rm -rf "$out"
    mkdir "$out"
    start=$(ms_now)
    site "$out" "${pages_of[$variant]}"
    middle=$(ms_now)
    cp -r "$out" "$work/copy"
    end=$(ms_now)
    rm -rf "$work/copy"  # only its time is wanted; the disk need not hold a third site
    site_ms=$(((middle - start) / 1000000))
    copy_ms=$(((end - middle) / 1000000))
    site_times[$variant]+="$site_ms "
    copy_times[$variant]+="$copy_ms "
    echo "run $run, $variant: site $site_ms ms, cp -r $copy_ms ms"
  done
done

median() { tr ' ' '\n' <<< "$1" | grep . | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
declare -A site_median=()
for variant in "${variants[@]}"; do
  out=$work/$variant
  site_median[$variant]=$(median "${site_times[$variant]}")
  copy_ms=$(median "${copy_times[$variant]}")
  echo "$variant (--pages ${pages_of[$variant]}):"
  echo "  $(find "$out" -type f | wc -l) files, $(du -sb "$out" | cut -f1) bytes," \
    "$(grep -rl --include='*.htm' '<svg' "$out" | wc -l) pages with charts"
  echo "  medians over ${RUNS:-3} runs: site ${site_median[$variant]} ms, cp -r $copy_ms ms," \
    "ratio $(ratio "${site_median[$variant]}" "$copy_ms")x"
done
echo "the charts add $((site_median[charts] - site_median[plain])) ms," \
  "$(ratio "${site_median[charts]}" "${site_median[plain]}")x the site without them"
if [ -x /usr/bin/time ]; then
  for variant in "${variants[@]}"; do
    out=$work/$variant
    rm -rf "$out" && mkdir "$out"
    /usr/bin/time -o "$work/time" -f "$variant: %e s wall, %M KB peak memory" \
      "$cli" site "$database" "$out" --prefix big --today 01/06/2024 \
      --pages "${pages_of[$variant]}" > /dev/null 2>&1
    cat "$work/time"
  done
fi
