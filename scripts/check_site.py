#!/usr/bin/env python3
"""Checks a generated web site: every page parses as HTML with each element it opens closed in
order, declares its character set and a viewport, and every href and src names a file of the
site or an absolute address. Prints each fault; exits 1 when there is one."""
import os
import sys
from html.parser import HTMLParser

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}
ABSOLUTE = ("http://", "https://", "mailto:")


class StrictPage(HTMLParser):
    def __init__(self, name, files):
        super().__init__(convert_charrefs=True)
        self.name, self.files = name, files
        self.open, self.faults = [], []
        self.charset = self.viewport = self.doctype = False

    def fault(self, text):
        line, column = self.getpos()
        self.faults.append(f"{self.name}:{line}:{column}: {text}")

    def handle_decl(self, decl):
        self.doctype = self.doctype or decl.lower() == "doctype html"

    def unknown_decl(self, data):
        self.fault(f"unknown declaration <!{data}>")

    def handle_starttag(self, tag, attrs):
        values = dict(attrs)
        if len(values) != len(attrs):
            self.fault(f"<{tag}> repeats an attribute")
        if tag == "meta":
            content = (values.get("content") or "").lower()
            self.charset |= "charset=" in content or "charset" in values
            self.viewport |= values.get("name") == "viewport" and "width=device-width" in content
        for key in ("href", "src"):
            target = values.get(key)
            if target is None:
                continue
            target = target.split("#", 1)[0]
            if not target:  # a place on the same page (the skip link)
                continue
            if not target.startswith(ABSOLUTE) and target not in self.files:
                self.fault(f'<{tag} {key}="{target}"> names no file of the site')
        if tag not in VOID:
            self.open.append(tag)

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.open.pop()

    def handle_endtag(self, tag):
        if tag in VOID:
            self.fault(f"</{tag}> closes an empty element")
        elif not self.open or self.open[-1] != tag:
            self.fault(f"</{tag}> while {self.open[-1:] or 'nothing'} is open")
            if tag in self.open:
                del self.open[len(self.open) - 1 - self.open[::-1].index(tag):]
        else:
            self.open.pop()

    def finish(self):
        self.close()
        if self.open:
            self.fault(f"left open at the end: {self.open}")
        for ok, what in ((self.doctype, "<!DOCTYPE html>"), (self.charset, "a character set"),
                         (self.viewport, "a viewport line")):
            if not ok:
                self.fault(f"has no {what}")
        return self.faults


def main(folder):
    files = set(os.listdir(folder))
    pages = sorted(f for f in files if f.endswith(".htm"))
    faults = []
    for page in pages:
        with open(os.path.join(folder, page), "rb") as text:
            data = text.read()
        # Read as the page says it is written.
        head = data[:1024]
        utf8 = b"charset=utf-8" in head or b'charset="utf-8"' in head
        encoding = "utf-8" if utf8 else "windows-1252"
        checker = StrictPage(page, files)
        checker.feed(data.decode(encoding))
        faults += checker.finish()
    for fault in faults:
        print(fault)
    print(f"{len(pages)} pages, {len(files) - len(pages)} other files, {len(faults)} faults")
    return 1 if faults or not pages else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
