#!/usr/bin/python3
"""Prints the size of the built page's files (build/web/site by default), as served and gzip-compressed
(level 9, what a static server's compression gives at best), as a Markdown table."""
import gzip
import os
import sys

FILES = [("tilecrest.wasm", "WebAssembly (engine and game)"), ("tilecrest.js", "script (Emscripten's runtime and ours)"),
         ("tilecrest.data", "content (assets/, packaged)"), ("index.html", "page"),
         ("service-worker.js", "service worker"), ("manifest.webmanifest", "manifest"),
         ("icon-192.png", "icon 192"), ("icon-512.png", "icon 512")]


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "build/web/site"
    print("| File | What | Size | gzip -9 |")
    print("|---|---|---|---|")
    total = compressed_total = 0
    for name, what in FILES:
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        compressed = len(gzip.compress(data, 9, mtime=0))
        total += len(data)
        compressed_total += compressed
        print("| `%s` | %s | %.1f KiB | %.1f KiB |" % (name, what, len(data) / 1024, compressed / 1024))
    print("| all | | %.1f KiB | %.1f KiB |" % (total / 1024, compressed_total / 1024))


if __name__ == "__main__":
    main()
