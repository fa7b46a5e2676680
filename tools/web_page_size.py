#!/usr/bin/python3
"""Prints what a first visit to the built page (build/web/site by default) fetches, file by file, as a
Markdown table: the page, its script and WebAssembly, and the content groups the page fetches before
the game starts on a screen of the art class ART (default HDR, a phone's 412 x 915 at 2.625), with
each file's size and what it weighs as sent. A static server compresses what compression shrinks
(gzip level 9 here, what such a server gives at best); pictures and the packed .gz files go as they
are. Then what the visit leaves out: the sounds, fetched at the first touch, and the art of the other
classes, which a screen of that class fetches instead.

    web_page_size.py [SITE] [ART]
"""
import gzip
import json
import os
import re
import sys

PAGE_FILES = [("index.html", "page"), ("service-worker.js", "service worker"), ("manifest.webmanifest", "manifest"),
              ("icon-192.png", "icon 192"), ("icon-512.png", "icon 512"),
              ("tilecrest.js", "script (Emscripten's runtime and ours, the content list)"),
              ("tilecrest.wasm", "WebAssembly (engine and game)")]
SENT_AS_IS = (".png", ".gz", ".mp3")


def content_groups(site):
    with open(os.path.join(site, "tilecrest.js"), encoding="utf-8") as f:
        found = re.search(r"Module\.tilecrestContent\s*=\s*(\{.*?\});", f.read())
    if not found:
        sys.exit("no content list in %s/tilecrest.js" % site)
    return json.loads(found.group(1))


def sent(path):
    with open(path, "rb") as f:
        data = f.read()
    if path.endswith(SENT_AS_IS):
        return len(data), len(data)
    return len(data), min(len(data), len(gzip.compress(data, 9, mtime=0)))


def rows_of_group(site, group, files):
    rows = []
    for path, _, packed in files:
        name = "assets/" + path + (".gz" if packed else "")
        rows.append((name, group) + sent(os.path.join(site, name)))
    return rows


def print_table(title, rows):
    print("%s\n" % title)
    print("| File | What | Size | Sent |")
    print("|---|---|---|---|")
    for name, what, size, weight in rows:
        print("| `%s` | %s | %.1f KiB | %.1f KiB |" % (name, what, size / 1024, weight / 1024))
    size_total = sum(r[2] for r in rows)
    sent_total = sum(r[3] for r in rows)
    print("| all | | %.1f KiB | %.1f KiB (%d bytes) |\n" % (size_total / 1024, sent_total / 1024, sent_total))


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "build/web/site"
    art = sys.argv[2] if len(sys.argv) > 2 else "HDR"
    groups = content_groups(site)
    first = [(name, what) + sent(os.path.join(site, name)) for name, what in PAGE_FILES]
    first += rows_of_group(site, "start", groups["start"])
    first += rows_of_group(site, "art-" + art, groups["art-" + art])
    print_table("First visit, %s art" % art, first)
    later = rows_of_group(site, "sound", groups["sound"])
    for other in sorted(g for g in groups if g.startswith("art-") and g != "art-" + art):
        later += rows_of_group(site, other, groups[other])
    print_table("Not fetched before the game starts (sounds: at the first touch; other classes' art)", later)


if __name__ == "__main__":
    main()
