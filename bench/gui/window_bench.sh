#!/usr/bin/env bash
# Times the desktop program's windows as a user meets them, from the click that opens a window
# to its picture on the screen, under a virtual X server (Xvfb):
#
#   bench/gui/window_bench.sh BUILD_DIR DATABASE [RUNS] [BASELINE_BUILD_DIR]
#
# Each run starts the real program on a fresh copy of DATABASE with settings of its own, waits
# until the main window's picture has settled, and opens one window: a click on Players, Matches
# or Statistics (and on Teams, a small window, as the yardstick of what the method itself
# costs); the report viewer is opened from the statistics window, with the slowest report chosen
# by typing its name and "Generate!" pressed with the space bar. The button is pressed first,
# outside the time, as a push button acts when it is released; bench/gui/window_clock.py then
# releases it, and grabs the new window's picture until it has not changed for SETTLE_MS
# (default 400 ms). The time is from the release to the first grab that showed the settled
# picture: the window's construction, its mapping and its painting. The program is ended after
# each run (by its process id).
#
# The buttons are clicked where the main window has them with DejaVu fonts at 96 dpi, measured
# from its lower right corner.
#
# Prints the median of RUNS (default 5) per window; with BASELINE_BUILD_DIR, that build's
# program is timed in the same runs, taking turns, and both columns are printed.
# WINDOWS=names (comma-separated, as the table names them) times only those windows.
# Needs Xvfb, xdotool and python3 with Debian's libX11 and libXtst
# (scripts/install-deps.sh --bench).
set -euo pipefail
usage="usage: window_bench.sh BUILD_DIR DATABASE [RUNS] [BASELINE_BUILD_DIR]"
build=${1:?$usage}
database=${2:?$usage}
runs=${3:-5}
baseline=${4:-}
settle_ms=${SETTLE_MS:-400}
# "Team-Match Results": a line for every match, the slowest report the viewer shows (no blank
# in the keys: a blank opens the list).
report_keys=${REPORT_KEYS:-Team-Match}
clock="$(cd "$(dirname "$0")" && pwd)/window_clock.py"

for tool in Xvfb xdotool python3; do
  command -v "$tool" > /dev/null ||
    { echo "window_bench.sh: $tool is not installed (scripts/install-deps.sh --bench)" >&2; exit 1; }
done
programs=("$build/app/ovalbook")
[ -n "$baseline" ] && programs+=("$baseline/app/ovalbook")
for program in "${programs[@]}"; do
  [ -x "$program" ] || { echo "window_bench.sh: $program is not built" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/ovalbook-windows.XXXXXX")
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2> /dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, not one another program uses.
number=90
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
export DISPLAY=":$number"
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  xdotool getmouselocation > "$work/pointer" 2>&1 && break
  sleep 0.05
done

settle() { python3 "$clock" settle "$1" "$settle_ms" > "$work/settled"; }

# Starts the program on a fresh copy of the database with settings of its own (no tip of the
# day), and waits until its main window has settled. Sets program_pid and main_window.
start_program() {
  local home="$work/home"
  rm -rf "$home" "$work/run.obd"
  mkdir -p "$home/.config/Ovalbook"
  printf '[Options]\nShow%%20Tips%%20at%%20Startup=0\n' > "$home/.config/Ovalbook/Ovalbook.conf"
  cp "$database" "$work/run.obd"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" \
    "$1" "$work/run.obd" > "$work/program.log" 2>&1 &
  program_pid=$!
  for _ in $(seq 300); do
    main_window=$(xdotool search --onlyvisible --name "^Ovalbook : " 2> "$work/search.log" |
      head -n 1 || true)
    [ -n "$main_window" ] && break
    sleep 0.1
  done
  [ -n "$main_window" ] || { echo "window_bench.sh: the main window did not open" >&2; exit 1; }
  xdotool windowfocus --sync "$main_window" 2> "$work/focus.log" || true
  settle "@$main_window"
}

stop_program() {
  kill "$program_pid" 2> /dev/null || true
  wait "$program_pid" 2> /dev/null || true
  program_pid=""
}

# Presses the main window's button $2 and times window $1 from the button's release; prints
# microseconds.
click_button() {
  local x y
  eval "$(xdotool getwindowgeometry --shell "$main_window")"
  case "$2" in
    players) x=$((WIDTH - 77)) y=$((HEIGHT - 126)) ;;
    matches) x=$((WIDTH - 77)) y=$((HEIGHT - 90)) ;;
    statistics) x=$((WIDTH - 77)) y=$((HEIGHT - 54)) ;;
    teams) x=$((WIDTH - 202)) y=$((HEIGHT - 90)) ;;
  esac
  xdotool mousemove --window "$main_window" "$x" "$y" mousedown 1
  settle "@$main_window"
  python3 "$clock" release-button "$1" "$settle_ms"
}

# One run of window $1 with program $2; prints the time in microseconds.
measure() {
  start_program "$2"
  case "$1" in
    "teams list") click_button "Editor" teams ;;
    "player list") click_button "Player List" players ;;
    "match list") click_button "Select Match" matches ;;
    "statistics window") click_button "Statistics" statistics ;;
    "report viewer")
      click_button "Statistics" statistics > "$work/settled"
      # The report list has the focus: its name typed chooses the report; three steps back
      # along the tab order (Close, Help, and the disabled Cancel passed over) is "Generate!".
      xdotool type --delay 20 "$report_keys"
      settle "Statistics"
      xdotool key --delay 0 shift+Tab shift+Tab shift+Tab keydown space
      settle "Statistics"
      python3 "$clock" release-key space "Ovalbook Report" "$settle_ms"
      ;;
  esac
  stop_program
}

windows=("teams list" "player list" "match list" "statistics window" "report viewer")
[ -n "${WINDOWS:-}" ] && IFS=, read -r -a windows <<< "$WINDOWS"
for window in "${windows[@]}"; do
  for _ in $(seq "$runs"); do
    for p in "${!programs[@]}"; do
      echo "$p $(measure "$window" "${programs[$p]}")" >> "$work/${window// /-}.times"
    done
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1000 }'; }
if [ -n "$baseline" ]; then
  printf "  %-20s %14s %14s\n" "window" "baseline ms" "this build ms"
else
  printf "  %-20s %14s\n" "window" "ms"
fi
for window in "${windows[@]}"; do
  times="$work/${window// /-}.times"
  now=$(awk '$1 == 0 { print $2 }' "$times" | median)
  if [ -n "$baseline" ]; then
    before=$(awk '$1 == 1 { print $2 }' "$times" | median)
    printf "  %-20s %14s %14s\n" "$window" "$before" "$now"
  else
    printf "  %-20s %14s\n" "$window" "$now"
  fi
done
echo "  (click to settled picture under Xvfb, median of $runs runs; $(basename "$database"))"
