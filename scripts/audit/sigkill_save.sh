#!/usr/bin/env bash
# SIGKILL at a random moment of `ovalbook-cli copy` onto an existing database: the target must
# be the old file or the whole new one, never torn; the temporary file a killed save leaves must
# be gone after the next save to the same target.
#   scripts/audit/sigkill_save.sh [TRIES]   (default 200)
source "$(dirname "$0")/common.sh"
tries=${1:-200}
big=$(big_database)
"$cli" new "$scratch/old.obd" > /dev/null
"$cli" copy "$big" "$scratch/expected.obd"
old=$(sha256sum < "$scratch/old.obd")
new=$(sha256sum < "$scratch/expected.obd")
mkdir -p "$scratch/tmp" "$scratch/out"
target=$scratch/out/club.obd
torn=0 left_by_kill=0 left_after_next=0 killed=0
for ((i = 0; i < tries; i++)); do
  cp "$scratch/old.obd" "$target"
  TMPDIR=$scratch/tmp "$cli" copy "$big" "$target" &
  pid=$!
  sleep "$(random_delay 400)"
  kill -KILL "$pid" 2> /dev/null && killed=$((killed + 1))
  wait "$pid" 2> /dev/null
  sum=$(sha256sum < "$target")
  [ "$sum" = "$old" ] || [ "$sum" = "$new" ] || torn=$((torn + 1))
  left_by_kill=$((left_by_kill + $(strays_beside "$target")))
  TMPDIR=$scratch/tmp "$cli" copy "$big" "$target" || echo "the next save failed" >&2
  left_after_next=$((left_after_next + $(strays_beside "$target")))
  [ "$(sha256sum < "$target")" = "$new" ] || torn=$((torn + 1))
done
row "SIGKILL during save: tries (killed mid-run)" "$tries ($killed)"
row "  torn target files" "$torn"
row "  temporary files left by the kill" "$left_by_kill"
row "  temporary files left after the next save" "$left_after_next"
row "  working folders left (SIGKILL cannot clean)" "$(workspaces_in "$scratch/tmp")"
