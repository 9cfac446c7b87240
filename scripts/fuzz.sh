#!/usr/bin/env bash
# Fuzzes the database reader, the statistics reports on what it opens, or the web site and match
# reports written from it, with libFuzzer for a number of seconds.
#
#   scripts/fuzz.sh [SECONDS] [BUILD_DIR] [TARGET]   (defaults: 60, build-fuzz, database_reader;
#                                                    TARGET database_reader, statistics or site)
#
# Builds fuzz/ with clang into BUILD_DIR, makes a seed corpus from tests/data/*.obd, the kept
# regression inputs, the bundled demo databases, generated databases (the seed maker's and the
# hostile ones of fuzz/hostile_database_maker.cpp) and, when a normal build is
# at hand (build/ or $OVALBOOK_CLI), databases made and copied by ovalbook-cli; then runs one
# fuzzing process. What the fuzzer learns is kept in BUILD_DIR/corpus-TARGET for the next run.
# A fault leaves its input in BUILD_DIR/artifacts; keep it as
# tests/data/fuzz-regressions/<what>.obd once it is mended.
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build-fuzz}
target=${3:-database_reader}
case $target in database_reader | statistics | site) ;; *) echo "fuzz.sh: no fuzz target $target" >&2; exit 1 ;; esac
case $build in /*) ;; *) build=$PWD/$build ;; esac

if ! command -v clang++ > /dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a > /dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing clang and its fuzzing runtime"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
fi

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j "${JOBS:-2}"

seeds=$build/seeds
rm -rf "$seeds"
corpus=$build/corpus-$target
mkdir -p "$seeds" "$corpus" "$build/artifacts"
"$build/database_seed_maker" "$seeds"
"$build/hostile_database_maker" "$seeds"
shopt -s nullglob
for f in "$root"/tests/data/*.obd "$root"/tests/data/fuzz-regressions/*.obd "$root"/examples/*.obd; do
  cp "$f" "$seeds/"
done
cli=${OVALBOOK_CLI:-$root/build/ovalbook-cli}
if [ -x "$cli" ]; then
  "$cli" new "$seeds/cli-league.obd" --code league
  "$cli" new "$seeds/cli-union.obd" --code union
  for f in "$root"/tests/data/*.obd; do
    "$cli" copy "$f" "$seeds/cli-copy-$(basename "$f")" 2> /dev/null || true
  done
fi

# The working folders live in memory when possible: a save flushes its file to the disk.
scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/ovalbook-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
echo "Fuzzing $target for $seconds s ($(ls "$seeds" | wc -l) seeds)"
TMPDIR=$scratch "$build/${target}_fuzz" "$corpus" "$seeds" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$build/artifacts/" -print_final_stats=1
