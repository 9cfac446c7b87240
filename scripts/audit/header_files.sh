#!/usr/bin/env bash
# Header files a database from elsewhere may name: none is copied into a page unless the user
# allowed it on this machine or named it with --header-file, and even then only an ordinary
# file of at most 64 KB. Every page must come out in bounded time and memory.
source "$(dirname "$0")/common.sh"
cd "$scratch" || exit 1
export XDG_CONFIG_HOME=$scratch/config
mkfifo fifo.htm
head -c 100000 /dev/zero | tr '\0' 'x' > big.htm
echo "<p>SECRET-MARK</p>" > ok.htm
pass=0 fail=0
# Memory is bounded by the address space a run may take; a sanitized build reserves terabytes of
# it, so there the sanitizer's own limit on resident memory stands in.
if sanitized "$cli"; then
  limit_memory() { ASAN_OPTIONS=${ASAN_OPTIONS:-}:hard_rss_limit_mb=1000 "$@"; }
else
  limit_memory() { (ulimit -v 1000000; "$@"); }
fi
for named in /etc/passwd /proc/self/environ /dev/zero /dev/urandom "$scratch/fifo.htm" \
  "$scratch/big.htm" "$scratch/ok.htm" "$scratch" /nonexistent/header.htm; do
  "$cli" new "db.obd" > /dev/null
  # The header file's name sits in the database's settings (offset 910, 150 bytes).
  printf '%-150s' "$named" | dd of=db.obd bs=1 seek=910 conv=notrunc status=none
  for how in "" "--header-file $named"; do
    # shellcheck disable=SC2086
    limit_memory timeout 10 "$cli" report db.obd --type 1 --format html $how > page.htm 2> /dev/null
    status=$?
    out=$(tr -d '\0' < page.htm)
    copied=no
    case "$out" in *root:*|*PATH=*|*xxxxxxxxxx*|*SECRET-MARK*) copied=yes ;; esac
    # Given on the command line, an ordinary small file is the user's own choice.
    expected=no
    case "$named" in /etc/passwd | /proc/self/environ | "$scratch/ok.htm") [ -n "$how" ] && expected=yes ;; esac
    # Named by the database, a file that cannot be used is left out of a page that is still
    # written; given on the command line, a file that does not exist is a usage error, and one
    # that is no ordinary file may be refused as one.
    statuses=" 0 "
    if [ -n "$how" ]; then
      case "$named" in
        /nonexistent/*) statuses=" 1 " ;;
        /dev/* | "$scratch/fifo.htm" | "$scratch/big.htm" | "$scratch") statuses=" 0 1 " ;;
      esac
    fi
    if [[ "$statuses" == *" $status "* ]] && [ "$copied" = "$expected" ]; then pass=$((pass + 1)); else
      fail=$((fail + 1))
      echo "FAILED: header $named ${how:-(named by the database)}: status $status, copied $copied" >&2
    fi
  done
done
verdict "$pass passed, $fail failed" '[ "$fail" = 0 ]'
