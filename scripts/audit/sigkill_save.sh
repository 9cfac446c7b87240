#!/usr/bin/env bash
# SIGKILL during `ovalbook-cli copy` of the largest database onto an existing database, at
# moments spread uniformly over the whole save (start, open phase, writing, rename): the target
# must be the old file or the whole new one, byte for byte, never torn; and after the next save
# to the same target no temporary file may be left beside it and no working folder in TMPDIR.
#   scripts/audit/sigkill_save.sh [TRIES]   (default 200)
source "$(dirname "$0")/common.sh"
tries=${1:-200}
big=$(largest_database)
mkdir -p "$scratch/tmp" "$scratch/out"
"$cli" new "$scratch/old.obd" > /dev/null
"$cli" copy "$big" "$scratch/expected.obd"
target=$scratch/out/club.obd
duration=$(copy_duration "$big" "$target" "$scratch/old.obd" "$scratch/tmp") || { echo "copy failed"; exit 1; }
torn=0 killed=0 open_phase=0 writing=0 replaced=0 strays_after=0 folders_after=0 next_failed=0
for ((i = 0; i < tries; i++)); do
  cp "$scratch/old.obd" "$target"
  TMPDIR=$scratch/tmp "$cli" copy "$big" "$target" 2> /dev/null &
  pid=$!
  sleep "$(spread_delay "$i" "$tries" "$duration")"
  kill -KILL "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
  if [ $? = 137 ]; then
    killed=$((killed + 1))
    # Where the kill landed: before the temporary file, while writing it, or after the rename.
    if cmp -s "$target" "$scratch/expected.obd"; then
      replaced=$((replaced + 1))
    elif [ "$(strays_beside "$target")" -gt 0 ]; then
      writing=$((writing + 1))
    else
      open_phase=$((open_phase + 1))
    fi
  fi
  cmp -s "$target" "$scratch/old.obd" || cmp -s "$target" "$scratch/expected.obd" || {
    torn=$((torn + 1))
    echo "try $i: the target is neither the old nor the new file" >&2
  }
  TMPDIR=$scratch/tmp "$cli" copy "$big" "$target" || next_failed=$((next_failed + 1))
  strays_after=$((strays_after + $(strays_beside "$target")))
  folders_after=$((folders_after + $(workspaces_in "$scratch/tmp")))
  cmp -s "$target" "$scratch/expected.obd" || { torn=$((torn + 1)); echo "try $i: the next save is not whole" >&2; }
done
verdict "$tries tries over $(printf '%.0f' "$(awk -v d="$duration" 'BEGIN { print d * 1000 }')") ms of save ($(stat -c %s "$big") bytes): $killed killed mid-run ($open_phase opening, $writing writing, $replaced after the rename); torn $torn; left after the next save: $strays_after temporary files, $folders_after working folders; next save failed $next_failed" \
  '[ "$torn" = 0 ]' '[ "$strays_after" = 0 ]' '[ "$folders_after" = 0 ]' '[ "$next_failed" = 0 ]' \
  '[ "$killed" -ge $((tries / 2)) ]'
