#!/usr/bin/env bash
# Times every report type in every format as a whole process ("ovalbook-cli report DB --type N
# --format F > FILE"), against cat and cp of the same database file, all taking turns in the
# same run, so every figure sees the same disk, cache and machine load.
#
#   bench/report_bench.sh BUILD_DIR [DATABASE...]
#
# Without a database it writes the largest database the format holds (ovalbook_bench
# --write-database) and the same generator's 1/8, 1/4 and 1/2 of it, and adds a scaling table.
# RUNS (default 5) turns; the medians and their ratios to cat and cp are printed and written as
# a markdown table to BUILD_DIR/bench/report-speed.md (REPORT_TABLE=path to write elsewhere).
# BASELINE_CLI=path adds another build's ovalbook-cli to the same turns, for a before and after.
set -euo pipefail
build=${1:?usage: bench/report_bench.sh BUILD_DIR [DATABASE...]}
shift
cli=$build/ovalbook-cli
[ -x "$cli" ] || { echo "report_bench.sh: $cli is not built" >&2; exit 1; }
table=${REPORT_TABLE:-$build/bench/report-speed.md}
mkdir -p "$(dirname "$table")"
work=$(mktemp -d "${TMPDIR:-/tmp}/ovalbook-report-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

databases=("$@")
scaling=false
if [ ${#databases[@]} -eq 0 ]; then
  scaling=true
  for part in 8 4 2 1; do
    "$build/bench/ovalbook_bench" --write-database="$work/part-$part.obd" --part="$part"
    databases+=("$work/part-$part.obd")
  done
fi

formats=(text csv html)
# Report type 24 writes a web site (bench/site_bench.sh). A type that needs a player or a
# grade is given the first.
types=()
for type in $(seq 0 32); do [ "$type" -ne 24 ] && types+=("$type"); done
extra_options() {
  case $1 in
    0 | 26) echo "--player 1" ;;
    23) echo "--grade 1" ;;
  esac
}

# Microseconds since the epoch.
now_us() { local t=${EPOCHREALTIME/[.,]/}; echo "$t"; }

# One turn: cat, cp, then every report (and the baseline's beside it). Each line of the times
# file is "key microseconds".
one_turn() {
  local db=$1 times=$2 start type format
  start=$(now_us); cat "$db" > /dev/null; echo "cat $(($(now_us) - start))" >> "$times"
  start=$(now_us); cp "$db" "$work/copy.obd"; echo "cp $(($(now_us) - start))" >> "$times"
  rm -f "$work/copy.obd"
  for type in "${types[@]}"; do
    for format in "${formats[@]}"; do
      # shellcheck disable=SC2046
      set -- report "$db" --type "$type" --format "$format" --today 01/06/2024 $(extra_options "$type")
      start=$(now_us); "$cli" "$@" > "$work/report.out" 2>&1 || true
      echo "new/$type/$format $(($(now_us) - start))" >> "$times"
      if [ -n "${BASELINE_CLI:-}" ]; then
        start=$(now_us); "$BASELINE_CLI" "$@" > "$work/report.out" 2>&1 || true
        echo "old/$type/$format $(($(now_us) - start))" >> "$times"
      fi
    done
  done
}

# "key median_ms" for every key of a times file.
medians() {
  awk '{ v[$1] = v[$1] " " $2 }
       END { for (k in v) { n = split(substr(v[k], 2), a, " ")
               for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { x = a[i]; a[i] = a[j]; a[j] = x }
               printf "%s %.2f\n", k, (n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2) / 1000 } }' "$1"
}

{
  echo "# Every report as a whole process, against cat and cp of the database file"
  echo
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, medians of ${RUNS:-5} turns;" \
    "ovalbook-cli $("$cli" --version | cut -d' ' -f2)."
} > "$table"

summary=()
for db in "${databases[@]}"; do
  times=$work/times.txt
  : > "$times"
  for _ in $(seq "${RUNS:-5}"); do one_turn "$db" "$times"; done
  medians "$times" > "$work/medians.txt"
  declare -A m=()
  while read -r key value; do m[$key]=$value; done < "$work/medians.txt"
  players=$("$cli" info "$db" | sed -n 's/^Players: //p')
  bytes=$(stat -c %s "$db")
  {
    echo
    echo "## $(basename "$db"): $players players, $bytes bytes"
    echo
    echo "cat ${m[cat]} ms, cp ${m[cp]} ms."
    echo
    if [ -n "${BASELINE_CLI:-}" ]; then
      echo "| type | format | before ms | before / cp | after ms | after / cat | after / cp |"
      echo "|---:|---|---:|---:|---:|---:|---:|"
    else
      echo "| type | format | ms | / cat | / cp |"
      echo "|---:|---|---:|---:|---:|"
    fi
  } >> "$table"
  worst=0 worst_key=""
  for type in "${types[@]}"; do
    for format in "${formats[@]}"; do
      new=${m[new/$type/$format]}
      ratios=$(awk -v a="$new" -v c="${m[cat]}" -v p="${m[cp]}" \
        'BEGIN { printf "%.2fx | %.2fx", a / c, a / p }')
      if [ -n "${BASELINE_CLI:-}" ]; then
        old=${m[old/$type/$format]}
        before=$(awk -v a="$old" -v p="${m[cp]}" 'BEGIN { printf "%.2fx", a / p }')
        echo "| $type | $format | $old | $before | $new | $ratios |" >> "$table"
      else
        echo "| $type | $format | $new | $ratios |" >> "$table"
      fi
      if awk -v a="$new" -v b="$worst" 'BEGIN { exit !(a > b) }'; then
        worst=$new worst_key="type $type $format"
      fi
    done
  done
  summary+=("| $(basename "$db") | $players | $bytes | ${m[cat]} | ${m[cp]} | $worst ($worst_key) | $(awk -v a="$worst" -v p="${m[cp]}" 'BEGIN { printf "%.2fx", a / p }') |")
  unset m
done

{
  echo
  if $scaling; then
    echo "## Scaling: the slowest report at each size of the generated database"
  else
    echo "## The slowest report of each database"
  fi
  echo
  echo "| database | players | bytes | cat ms | cp ms | slowest report ms | slowest / cp |"
  echo "|---|---:|---:|---:|---:|---|---:|"
  printf '%s\n' "${summary[@]}"
} >> "$table"
cat "$table"
