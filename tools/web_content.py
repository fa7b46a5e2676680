#!/usr/bin/python3
"""Lays out the game's content for the browser build, file by file, and writes the list the page's
loader fetches from:

- pictures recompressed without loss (optipng), the art of each class (SD, HD, HDR) in its own group;
- fonts cut to the glyphs the game draws (fontTools' subsetter): printable ASCII and any other
  character found in the game's sources and content;
- the word lists and the level file beside a gzip copy, which the page fetches and unpacks itself, so
  they travel compressed from any server;
- the sounds in a group of their own, which the page fetches at the first touch (browsers play no
  sound before one);
- the licences of the fonts and the word lists beside them.

    web_content.py ASSETS SOURCES OUT_FOLDER LIST_SCRIPT

OUT_FOLDER receives the files under their asset paths; LIST_SCRIPT is a script that sets
Module.tilecrestContent to {group: [[path, bytes fetched, packed], ...]}.
"""

import gzip
import json
import os
import shutil
import subprocess
import sys

from fontTools import subset

ART_CLASSES = ["SD", "HD", "HDR"]
# What the game reads at its start: every file of these folders but the notes and licences.
START_FOLDERS = ["config", "json", "dic", "fonts"]
PACKED = {".txt", ".json"}
# Served beside the files they cover, never fetched by the game.
LICENSES = ["fonts/LICENSE-OFL.txt", "dic/LICENSE-SCOWL.txt"]
# Where the game's own text comes from, besides the content files above.
TEXT_SOURCES = ["Classes"]


def files_of(assets, folder):
    """The content files of an asset folder, as asset paths, without notes and licences."""
    names = sorted(os.listdir(os.path.join(assets, folder)))
    return [folder + "/" + n for n in names if not n.startswith("LICENSE") and not n.endswith(".md")]


def characters_drawn(assets, sources, start_files):
    """Printable ASCII and every character of the game's sources and text content."""
    found = set(chr(c) for c in range(0x20, 0x7F))
    paths = [os.path.join(assets, p) for p in start_files if os.path.splitext(p)[1] in PACKED]
    for folder in TEXT_SOURCES:
        for root, _, names in os.walk(os.path.join(sources, folder)):
            paths += [os.path.join(root, n) for n in names if n.endswith((".cpp", ".h"))]
    for path in paths:
        with open(path, encoding="utf-8") as f:
            found.update(c for c in f.read() if ord(c) > 0x7E)
    return sorted(ord(c) for c in found)


def write_font(source, target, unicodes):
    options = subset.Options()
    options.hinting = False  # the browser's rasteriser (stb_truetype) ignores hinting
    options.notdef_outline = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    subset.save_font(font, target, options)


def write_picture(source, target):
    if os.path.exists(target):
        os.remove(target)
    subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", "-out", target, source], check=True)


def lay_out(assets, out, path, unicodes):
    """Writes one content file; returns its entry of the list."""
    source = os.path.join(assets, path)
    target = os.path.join(out, path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    extension = os.path.splitext(path)[1]
    if extension == ".ttf":
        write_font(source, target, unicodes)
    elif extension == ".png":
        write_picture(source, target)
    else:
        shutil.copyfile(source, target)
    if extension in PACKED:
        with open(target, "rb") as f:
            packed = gzip.compress(f.read(), 9, mtime=0)
        with open(target + ".gz", "wb") as f:
            f.write(packed)
        return [path, len(packed), True]
    return [path, os.path.getsize(target), False]


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    assets, sources, out, list_script = sys.argv[1:]
    start_files = [p for folder in START_FOLDERS for p in files_of(assets, folder)]
    unicodes = characters_drawn(assets, sources, start_files)
    groups = {"start": [lay_out(assets, out, p, unicodes) for p in start_files]}
    for art in ART_CLASSES:
        groups["art-" + art] = [lay_out(assets, out, p, unicodes) for p in files_of(assets, "res/" + art)]
    groups["sound"] = [lay_out(assets, out, p, unicodes) for p in files_of(assets, "sound")]
    for path in LICENSES:
        shutil.copyfile(os.path.join(assets, path), os.path.join(out, path))
    with open(list_script, "w", encoding="utf-8") as f:
        f.write("// Written by tools/web_content.py: the content files the page fetches, by group.\n")
        f.write("Module.tilecrestContent = %s;\n" % json.dumps(groups, separators=(",", ":")))


if __name__ == "__main__":
    main()
