#!/usr/bin/env python3
"""Counts the HTML files that carry markup a database may not put into a page unasked: a script
element, an event handler attribute (onload=, onerror=, ...), or an attribute whose value is a
script address ("javascript:" once the blanks and control bytes a browser skips are left out).
Record text is escaped in pages, so every "<" in a page opens real markup.

    foreign_markup.py FILE...   prints "FILES SCRIPTS HANDLERS ADDRESSES"; names the first
                                files that carry any on standard error.
"""
import re
import sys

TAG = re.compile(rb"<[^>]*>?")
ATTRIBUTE = re.compile(rb"""([a-z_:][-a-z0-9_:.]*)\s*=\s*("[^"]*"|'[^']*'|[^\s>]*)""")
SKIPPED = re.compile(rb"[\x00-\x20]")


def scheme_of(value):
    value = value.strip(b"\"'")
    return SKIPPED.sub(b"", value)[:11]


def foreign_markup(page):
    page = page.lower()
    scripts = page.count(b"<script")
    handlers = addresses = 0
    for tag in TAG.finditer(page):
        for name, value in ATTRIBUTE.findall(tag.group(0)):
            if name.startswith(b"on"):
                handlers += 1
            scheme = scheme_of(value)
            if scheme.startswith(b"javascript:") or scheme.startswith(b"vbscript:"):
                addresses += 1
    return scripts, handlers, addresses


def main(paths):
    totals = [0, 0, 0]
    marked = 0
    for path in paths:
        with open(path, "rb") as f:
            found = foreign_markup(f.read())
        if any(found):
            marked += 1
            if marked <= 3:
                print(f"{path}: {found[0]} script elements, {found[1]} event handlers, "
                      f"{found[2]} script addresses", file=sys.stderr)
        totals = [t + f for t, f in zip(totals, found)]
    if marked > 3:
        print(f"... and {marked - 3} more files", file=sys.stderr)
    print(len(paths), *totals)


if __name__ == "__main__":
    main(sys.argv[1:])
