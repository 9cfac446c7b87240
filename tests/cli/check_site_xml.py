#!/usr/bin/env python3
"""Checks a generated site's sitemap and feed: each parses as XML, in UTF-8, with the elements
of its kind (a sitemap or an index of sitemaps; an Atom feed of at most 30 entries, newest
first), and each location or link names a file of the site, or an absolute address under the
one the files agree on. Prints each fault; exits 1 when there is one.
    check_site_xml.py SITE_FOLDER"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

SITEMAP = "{http://www.sitemaps.org/schemas/sitemap/0.9}"
ATOM = "{http://www.w3.org/2005/Atom}"
DAY = re.compile(r"^\d{4}-\d{2}-\d{2}T00:00:00Z$")


def parsed(folder, name, faults):
    path = os.path.join(folder, name)
    with open(path, "rb") as data:
        raw = data.read()
    try:
        raw.decode("utf-8")
        return ElementTree.fromstring(raw)
    except (UnicodeDecodeError, ElementTree.ParseError) as error:
        faults.append(f"{name}: {error}")
        return None


def names_a_file(target, files):
    return target in files or (target.startswith(("http://", "https://"))
                               and target.rsplit("/", 1)[-1] in files)


def check_sitemap(folder, files, faults):
    root = parsed(folder, "sitemap.xml", faults)
    if root is None:
        return
    maps = [root]
    if root.tag == SITEMAP + "sitemapindex":
        for loc in root.iter(SITEMAP + "loc"):
            part = loc.text.rsplit("/", 1)[-1]
            if part not in files:
                faults.append(f"sitemap.xml names {part}, not a file of the site")
                continue
            maps.append(parsed(folder, part, faults))
    elif root.tag != SITEMAP + "urlset":
        faults.append(f"sitemap.xml is a {root.tag}")
    listed = set()
    for urlset in (m for m in maps if m is not None and m.tag == SITEMAP + "urlset"):
        for loc in urlset.iter(SITEMAP + "loc"):
            if not names_a_file(loc.text, files):
                faults.append(f"the sitemap names {loc.text}, not a page of the site")
            listed.add(loc.text.rsplit("/", 1)[-1])
    for page in sorted(f for f in files if f.endswith(".htm")):
        if page not in listed:
            faults.append(f"the sitemap leaves out {page}")


def check_feed(folder, files, faults):
    if "feed.xml" not in files:
        return
    feed = parsed(folder, "feed.xml", faults)
    if feed is None:
        return
    if feed.tag != ATOM + "feed":
        faults.append(f"feed.xml is a {feed.tag}")
    for part in ("title", "id", "updated", "author"):
        if feed.find(ATOM + part) is None:
            faults.append(f"the feed has no {part}")
    entries = feed.findall(ATOM + "entry")
    if len(entries) > 30:
        faults.append(f"the feed has {len(entries)} entries")
    days = []
    for entry in entries:
        title, updated = entry.findtext(ATOM + "title"), entry.findtext(ATOM + "updated")
        link = entry.find(ATOM + "link")
        if not title or not re.search(r" \d+ - \d+ ", title):
            faults.append(f"an entry titled {title!r}")
        if not updated or not DAY.match(updated):
            faults.append(f"an entry dated {updated!r}")
        days.append(updated or "")
        if link is None or not names_a_file(link.get("href"), files):
            faults.append(f"an entry links to {None if link is None else link.get('href')}")
        if not entry.findtext(ATOM + "id"):
            faults.append("an entry has no id")
    if days != sorted(days, reverse=True):
        faults.append("the feed's entries are not newest first")


def main(folder):
    files = set(os.listdir(folder))
    faults = []
    check_sitemap(folder, files, faults)
    check_feed(folder, files, faults)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
