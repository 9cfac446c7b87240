# shellcheck shell=bash
# Shared by the audit scripts: the tools under test, a private scratch folder and how a probe
# reports. Each probe prints one line of figures on standard output, writes what went wrong to
# standard error and exits 0 when it passed, 1 when it failed; run_all.sh makes the table.
#   BUILD_DIR: the build to audit (default build/ beside this folder's parent)
#   CLI:       the ovalbook-cli to audit (default BUILD_DIR/ovalbook-cli)
#   AUDIT_LARGEST, AUDIT_HOSTILE: the largest database and the hostile set, when run_all.sh made
#              them already for all the probes of one run
#   AUDIT_RESULTS: where a probe may leave what shows a failure (run_all.sh's log folder)
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
case $build in /*) ;; *) build=$PWD/$build ;; esac
cli=${CLI:-$build/ovalbook-cli}
case $cli in /*) ;; *) cli=$PWD/$cli ;; esac
[ -x "$cli" ] || { echo "no $cli: build first" >&2; exit 1; }
scratch=$(mktemp -d /tmp/ovalbook-audit-XXXXXX)
# Only the probe's own shell clears it: a forked copy that ends before it runs its command
# (a background job signalled early) would run the trap too.
trap '[ "$BASHPID" = "$$" ] && rm -rf "$scratch"' EXIT
export demo=$root/examples/demo.obd

# The largest database the file format holds: 32,767 players and matches and 65,534
# scorecards (59 MB), as the benchmarks write it. Without them, the largest demo database
# (32,767 players and matches, but only the scorecards of the recorded club's matches).
largest_database() {
  local path=${AUDIT_LARGEST:-$scratch/largest.obd}
  if [ ! -f "$path" ]; then
    if [ -x "$build/bench/ovalbook_bench" ]; then
      "$build/bench/ovalbook_bench" --write-database="$path" > /dev/null
    else
      "$cli" demo "$path" --players 32767 --matches 32767 > /dev/null
    fi
  fi
  echo "$path"
}

# The databases of hostile content fuzz/hostile_database_maker.cpp writes, made once per run
# (AUDIT_HOSTILE names the folder when run_all.sh made them already); prints the folder.
hostile_databases() {
  local folder=${AUDIT_HOSTILE:-$scratch/hostile} maker
  if [ ! -f "$folder/plain.obd" ]; then
    for maker in "$build/fuzz/hostile_database_maker" "$root/build-fuzz/hostile_database_maker"; do
      [ -x "$maker" ] && break
    done
    [ -x "$maker" ] || { echo "no hostile_database_maker: build the tests or fuzz/" >&2; return 1; }
    "$maker" "$folder" || return 1
  fi
  echo "$folder"
}

# Temporary files a killed save may leave beside target.
strays_beside() {
  local dir name
  dir=$(dirname "$1")
  name=$(basename "$1")
  find "$dir" -maxdepth 1 -name ".$name.saving-*" | wc -l
}

# Working folders of the command line left in a temporary folder.
workspaces_in() { find "$1" -maxdepth 1 -name 'ovalbook-cli-*' | wc -l; }

# Seconds since the epoch, to the microsecond.
now() { date +%s.%N; }

# How long `copy SOURCE TARGET` takes here onto a copy of OLD, as the probes save: the median of
# five runs, in seconds.
copy_duration() {
  local source=$1 target=$2 old=$3 tmp=$4 i start
  local -a times=()
  for i in 1 2 3 4 5; do
    cp "$old" "$target"
    start=$(now)
    TMPDIR=$tmp "$cli" copy "$source" "$target" || return 1
    times+=("$(awk -v a="$(now)" -v b="$start" 'BEGIN { printf "%.4f", a - b }')")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}

# The delay of try i of n, spread uniformly over 0..duration: one try in each slice of the
# duration, at a random moment of that slice.
spread_delay() {
  local i=$1 n=$2 duration=$3
  awk -v d="$duration" -v i="$i" -v r="$RANDOM" -v n="$n" 'BEGIN { printf "%.4f", d * (i + r / 32768) / n }'
}

# The Debian packages a probe needs, installed when missing (the audit runs as root or with
# sudo, as scripts/fuzz.sh does). Fails when they cannot be had.
need_packages() {
  local missing=() p sudo=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2> /dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "installing ${missing[*]}" >&2
  { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
      $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; } > /dev/null 2>&1
}

# Whether the program was built with AddressSanitizer, which reserves far more address space
# than any limit of `ulimit -v` a probe sets.
sanitized() { nm -an "$1" 2> /dev/null | grep -q __asan_init || ldd "$1" 2> /dev/null | grep -q libasan; }

# The probe's figures, then its verdict as the exit status: verdict FIGURES CONDITION...
# passes when every condition (a shell test string) holds.
verdict() {
  local figures=$1 failed=0 condition
  shift
  for condition in "$@"; do
    if ! eval "$condition"; then
      failed=1
      echo "condition failed: $condition" >&2
    fi
  done
  echo "$figures"
  exit $failed
}
