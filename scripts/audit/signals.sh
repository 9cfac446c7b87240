#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP in turn during `ovalbook-cli copy` of the largest database onto an
# existing database, at moments spread uniformly over the whole save (the open phase, when the
# working folder is being filled, included). The command must leave no working folder in
# TMPDIR and no temporary file beside the target by itself (not only after the next command),
# the target must be the old file or the whole new one, and no message may name a file the
# clean-up removed.
#   scripts/audit/signals.sh [TRIES]   (default 150, a third for each signal)
source "$(dirname "$0")/common.sh"
set -m  # background commands keep SIGINT, as from a terminal
tries=${1:-150}
big=$(largest_database)
mkdir -p "$scratch/tmp" "$scratch/out"
"$cli" new "$scratch/old.obd" > /dev/null
"$cli" copy "$big" "$scratch/expected.obd"
target=$scratch/out/club.obd
duration=$(copy_duration "$big" "$target" "$scratch/old.obd" "$scratch/tmp") || { echo "copy failed"; exit 1; }
signals=(TERM INT HUP)
torn=0 ended=0 folders=0 strays=0 misleading=0 folders_after=0 strays_after=0
declare -A ended_by=([TERM]=0 [INT]=0 [HUP]=0) folders_by=([TERM]=0 [INT]=0 [HUP]=0)
for ((i = 0; i < tries; i++)); do
  how=${signals[i % 3]}
  cp "$scratch/old.obd" "$target"
  TMPDIR=$scratch/tmp "$cli" copy "$big" "$target" 2> "$scratch/err" &
  pid=$!
  sleep "$(spread_delay "$i" "$tries" "$duration")"
  kill -s "$how" "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
  [ $? -gt 128 ] && { ended=$((ended + 1)); ended_by[$how]=$((ended_by[$how] + 1)); }
  left=$(workspaces_in "$scratch/tmp")
  if [ "$left" -gt 0 ]; then
    folders=$((folders + left))
    folders_by[$how]=$((folders_by[$how] + left))
    echo "try $i (SIG$how): the command left its working folder" >&2
  fi
  s=$(strays_beside "$target")
  [ "$s" -gt 0 ] && { strays=$((strays + s)); echo "try $i (SIG$how): a temporary file was left" >&2; }
  if grep -qE "No such file|Could not replace" "$scratch/err"; then
    misleading=$((misleading + 1))
    echo "try $i (SIG$how): $(head -c 300 "$scratch/err")" >&2
  fi
  cmp -s "$target" "$scratch/old.obd" || cmp -s "$target" "$scratch/expected.obd" || {
    torn=$((torn + 1))
    echo "try $i (SIG$how): the target is neither the old nor the new file" >&2
  }
  # The next command clears what a signal left, as after SIGKILL.
  TMPDIR=$scratch/tmp "$cli" copy "$big" "$target" 2> /dev/null
  strays_after=$((strays_after + $(strays_beside "$target")))
  folders_after=$((folders_after + $(workspaces_in "$scratch/tmp")))
  find "$scratch/tmp" -mindepth 1 -maxdepth 1 -exec rm -rf {} +
done
verdict "$tries tries over $(printf '%.0f' "$(awk -v d="$duration" 'BEGIN { print d * 1000 }')") ms of save: $ended ended by the signal (TERM ${ended_by[TERM]}, INT ${ended_by[INT]}, HUP ${ended_by[HUP]}); working folders left by the command $folders (TERM ${folders_by[TERM]}, INT ${folders_by[INT]}, HUP ${folders_by[HUP]}), temporary files $strays; misleading messages $misleading; torn $torn; left after the next command: $folders_after folders, $strays_after temporary files" \
  '[ "$torn" = 0 ]' '[ "$folders" = 0 ]' '[ "$strays" = 0 ]' '[ "$misleading" = 0 ]' \
  '[ "$folders_after" = 0 ]' '[ "$strays_after" = 0 ]' '[ "$ended" -ge $((tries / 3)) ]'
