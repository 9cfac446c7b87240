#!/usr/bin/env bash
# The desktop program ended from outside with unsaved changes, then started again, as a user
# meets it: the real program (BUILD_DIR/app/ovalbook) in a real X server (Xvfb), worked with
# the mouse and keyboard through xdotool. It opens the demo database, the title and the season
# format are changed in "Setup" (Tools > Config), and the program is ended with the signal
# given (KILL as a crash, TERM as a logout). The next start must offer the unsaved changes
# back; "Yes" must bring back the title and every change with the commands enabled ("Setup"
# opens again), Save (Ctrl+S) must write them, and after a polite end with nothing unsaved no
# working file may be left.
#   scripts/audit/gui_recovery.sh KILL|TERM|INT|HUP
source "$(dirname "$0")/common.sh"
how=${1:-KILL}
program=$build/app/ovalbook
[ -x "$program" ] || { echo "no $program: build the desktop program"; exit 1; }
need_packages xvfb xdotool || { echo "Xvfb and xdotool could not be installed"; exit 1; }

# A private X server on a free display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$scratch/display" 2> /dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { echo "Xvfb did not start"; exit 1; }
DISPLAY=:$(cat "$scratch/display")
export DISPLAY
export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/Ovalbook"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[Options]\nShow%%20Tips%%20at%%20Startup=0\n' > "$XDG_CONFIG_HOME/Ovalbook/Ovalbook.conf"
work=$XDG_DATA_HOME/Ovalbook/Ovalbook/work
database=$scratch/club.obd
cp "$demo" "$database"
title="Audit title $how"
pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2> /dev/null
  kill "$xvfb" 2> /dev/null
  [ "$BASHPID" = "$$" ] && rm -rf "$scratch"
}
trap cleanup EXIT

# The first visible window whose name matches, waiting up to SECONDS for it.
window() {
  local pattern=$1 seconds=${2:-20} id
  for _ in $(seq $((seconds * 10))); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2> /dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# Clicks at X,Y from the window's top left corner.
click() {
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$1")
  local X Y
  eval "$(echo "$geometry" | grep -E '^(X|Y)=')"
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
  sleep 0.3
}
keys() { xdotool windowfocus --sync "$1" 2> /dev/null; sleep 0.2; shift; xdotool key "$@"; sleep 0.3; }
start() {
  "$program" "$@" > /dev/null 2>> "$scratch/program.err" &
  pid=$!
}
# The main window's name: "Ovalbook : TITLE", with "*" while changes are unsaved.
main_window() { window '^Ovalbook : ' 20; }
# "Setup" opened from Tools > Config, or nothing when the command is disabled.
open_setup() { keys "$1" alt+t c; window '^Setup$' 3; }
# Ends the probe as failed, with a picture of the screen (xwd, when x11-apps is there) beside
# the logs of run_all.sh.
fail() {
  echo "$*" >&2
  echo "$*"
  command -v xwd > /dev/null && xwd -root -silent > "${AUDIT_RESULTS:-$scratch}/gui-$how.xwd"
  exit 1
}
count_working_files() { find "$work" -maxdepth 1 -name '~tmp.*' 2> /dev/null | wc -l; }

start "$database"
main=$(main_window) || fail "the main window did not show"
# The change, in the fixed-size "Setup" dialog: the title box, the "yyyy/yy" season format,
# then OK (positions measured on its fixed layout).
setup=$(open_setup "$main") || fail "Setup did not open"
click "$setup" 263 56
xdotool key ctrl+a && xdotool type --delay 10 "$title"
click "$setup" 40 138
click "$setup" 211 298
window "^Ovalbook : $title\\*\$" 5 > /dev/null || fail "the change could not be made: $(xdotool getwindowname "$main")"
journal=$work/~tmp.rcv
for _ in $(seq 50); do grep -qa changed "$journal" 2> /dev/null && break; sleep 0.1; done

kill -s "$how" "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
wait "$pid" 2> /dev/null
status=$?
pid=""
kept=$(count_working_files)

# The next start: the question, answered Yes (its default button).
start
question=no
if box=$(window '^Ovalbook$' 10); then
  question=yes
  keys "$box" Return
fi
main=$(main_window) || fail "no main window after the restart (question offered: $question)"
sleep 0.5
shown=$(xdotool getwindowname "$main")
enabled=no
if setup=$(open_setup "$main"); then
  enabled=yes
  keys "$setup" Escape
fi
before_save=$(stat -c %Y.%s "$database")
keys "$main" ctrl+s
for _ in $(seq 50); do [ "$(stat -c %Y.%s "$database")" != "$before_save" ] && break; sleep 0.2; done
sleep 0.5
saved=$("$cli" info "$database" 2> /dev/null)
expected=$("$cli" info "$demo" | sed -e "s/^Title: .*/Title: $title/" -e 's/^Season format: .*/Season format: yyyy\/yy/')
same=no
[ "$saved" = "$expected" ] && same=yes
[ "$same" = yes ] || diff <(echo "$expected") <(echo "$saved") | head -n 6 >&2

# Nothing unsaved now: a polite end leaves no working file.
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
pid=""
left=$(count_working_files)

verdict "SIG$how with unsaved changes: ended with status $status, $kept working files kept; next start: recovery offered $question, window \"$shown\", Setup opens $enabled; saved file has the title, season format and every record $same; working files after a polite end with nothing unsaved: $left" \
  '[ "$question" = yes ]' '[ "$shown" = "Ovalbook : $title*" ]' '[ "$enabled" = yes ]' \
  '[ "$same" = yes ]' '[ "$left" = 0 ]'
