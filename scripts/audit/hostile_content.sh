#!/usr/bin/env bash
# What a database received from elsewhere may hold in its records and settings, and where it
# must not get through:
# - markup into pages: the HTML comment closing itself around a script, a "javascript:"
#   background image, quotes leaving an attribute, script in names and addresses. No report
#   page (every type), match report or site page may carry a script element, an event handler or
#   a script address while the user has not allowed that database's setting here; a plain
#   comment still shows, and an http(s) or relative background image is still used;
# - control bytes and escape sequences into a terminal: `info`, every text report and the text
#   match report, written to a terminal (a pty, through script(1)), show them as visible
#   escapes; written to a file, a report keeps the bytes.
source "$(dirname "$0")/common.sh"
hostile=$(hostile_databases) || exit 1
cd "$scratch" || exit 1
export XDG_CONFIG_HOME=$scratch/config  # no consent given on this machine
markup() { python3 "$root/scripts/audit/foreign_markup.py" "$@"; }
pass=0 fail=0
check() {
  if [ "$2" = 0 ]; then pass=$((pass + 1)); else
    fail=$((fail + 1))
    echo "FAILED: $1" >&2
  fi
}

# Pages of the markup databases: every report type, the first match's report and the site.
pages=0 marked=0
for name in comment-script background-javascript background-attribute html-settings-markup \
  record-markup addresses-javascript everything; do
  db=$hostile/$name.obd
  mkdir -p "pages/$name/site"
  for type in $(seq 0 23); do
    "$cli" report "$db" --type "$type" --format html --today 01/07/2025 \
      -o "pages/$name/report-$type.htm" 2> /dev/null
  done
  "$cli" match-report "$db" --match 1 --format html --today 01/07/2025 \
    -o "pages/$name/match-1.htm" 2> /dev/null
  "$cli" site "$db" "pages/$name/site" --prefix abc --today 01/07/2025 \
    --pages players,matches,ladder,points,young,grades > /dev/null 2>&1
  mapfile -t files < <(find "pages/$name" -name '*.htm' | sort)
  read -r n scripts handlers addresses < <(markup "${files[@]}")
  pages=$((pages + n))
  found=$((scripts + handlers + addresses))
  marked=$((marked + found))
  [ "$found" = 0 ]; check "$name: $n pages, $scripts script elements, $handlers event handlers, $addresses script addresses" $?
  [ "$n" -ge 26 ]; check "$name: pages written ($n)" $?
done

# What is harmless still shows.
plain=$hostile/html-settings-plain.obd
"$cli" report "$plain" --type 1 --format html --today 01/07/2025 -o plain.htm 2> /dev/null
grep -q "A plain comment" plain.htm; check "a plain comment still shows" $?
grep -qi 'background="http://example.org/back.gif"' plain.htm; check "an http background image still used" $?
"$cli" report "$hostile/background-relative.obd" --type 1 --format html --today 01/07/2025 \
  -o relative.htm 2> /dev/null
grep -qi 'background="images/back.gif"' relative.htm; check "a relative background image still used" $?

# Control bytes to a terminal: C0 controls but tab, CR and LF, and DEL. C1 bytes (0x80-0x9F)
# are counted apart: in the databases' Windows code page most of them are printable.
on_terminal() { script -q -e -c "$(printf '%q ' "$@")" /dev/null < /dev/null 2> /dev/null; }
controls_in() { LC_ALL=C tr -d '\t\r\n' < "$1" | LC_ALL=C tr -cd '\000-\037\177' | wc -c; }
c1_in() { LC_ALL=C tr -cd '\200-\237' < "$1" | wc -c; }
db=$hostile/control-bytes.obd
runs=0 leaking=0 c1=0
terminal_run() {
  on_terminal "$cli" "$@" > tty.out
  runs=$((runs + 1))
  local n
  n=$(controls_in tty.out)
  c1=$((c1 + $(c1_in tty.out)))
  [ "$n" = 0 ] || { leaking=$((leaking + 1)); echo "on a terminal, $*: $n control bytes" >&2; }
}
terminal_run info "$db"
terminal_run info "$hostile/control-bytes-settings.obd"
for type in $(seq 0 23); do terminal_run report "$db" --type "$type" --today 01/07/2025; done
terminal_run match-report "$db" --match 1 --today 01/07/2025
[ "$leaking" = 0 ]; check "$leaking of $runs runs on a terminal let control bytes through" $?
[ "$(controls_in tty.out)" = 0 ] && grep -q 'x1b\|\^\[' tty.out
check "escapes shown visibly on a terminal" $?
"$cli" report "$db" --type 1 --today 01/07/2025 -o report.txt 2> /dev/null
grep -q $'\x1b' report.txt; check "a report written to a file keeps the bytes" $?
"$cli" report "$db" --type 1 --today 01/07/2025 > piped.txt 2> /dev/null
grep -q $'\x1b' piped.txt; check "a report written to a pipe or file keeps the bytes" $?

verdict "$pages pages of 7 markup databases: $marked pieces of foreign markup; $runs runs on a terminal: $leaking let control bytes through ($c1 C1 bytes); $pass checks passed, $fail failed" \
  '[ "$fail" = 0 ]'
