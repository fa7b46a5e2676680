#!/usr/bin/python3
"""Plays tools/renderer_shots.txt headless on two builds of the game and compares their screenshots
pixel for pixel: the check that a renderer change draws what it drew before.

For each shot prints the number of pixels that differ and the largest difference of a colour channel;
exits 1 when any shot differs or is missing.

Usage: compare_shots.py BEFORE_BINARY AFTER_BINARY OUT_FOLDER [WxH]
"""

import os
import shutil
import subprocess
import sys

from PIL import Image, ImageChops

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENARIO = os.path.join(ROOT, "tools", "renderer_shots.txt")
EXPANDER = os.path.join(ROOT, "tests", "e2e", "level-play", "expand_scenario.py")
LEVELS = os.path.join(ROOT, "assets", "json", "level_en.json")


def play(binary, out, size):
    """Runs the scenario on `binary` with its shots in `out`; returns the shot names."""
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    with open(SCENARIO, encoding="utf-8") as f:
        scenario = f.read().replace("{out}", out)
    scenario_path = os.path.join(out, "scenario.txt")
    with open(scenario_path, "w", encoding="utf-8") as f:
        f.write(scenario)
    script = os.path.join(out, "script")
    subprocess.run([sys.executable, EXPANDER, scenario_path, LEVELS, script, size], check=True,
                   stdout=subprocess.DEVNULL)
    data = os.path.join(out, "data")
    # Each build reads its own tree's content, so a change of the art is compared too.
    subprocess.run([binary, "--headless", "--size", size, "--seed", "1", "--data-dir", data, "--script",
                    script + ".1"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return sorted(name for name in os.listdir(out) if name.endswith(".png"))


def main():
    if len(sys.argv) not in (4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    before_binary, after_binary, out = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    size = sys.argv[4] if len(sys.argv) == 5 else "640x960"
    before = play(before_binary, os.path.join(out, "before"), size)
    after = play(after_binary, os.path.join(out, "after"), size)
    same = before == after and before
    for name in sorted(set(before) | set(after)):
        if name not in before or name not in after:
            print("%s: only in %s" % (name, "after" if name not in before else "before"))
            continue
        first = Image.open(os.path.join(out, "before", name)).convert("RGBA")
        second = Image.open(os.path.join(out, "after", name)).convert("RGBA")
        if first.size != second.size:
            print("%s: sizes differ, %s and %s" % (name, first.size, second.size))
            same = False
            continue
        difference = ImageChops.difference(first, second)
        differing = sum(1 for pixel in difference.getdata() if any(pixel))
        largest = max(high for _, high in difference.getextrema())
        print("%s: %d of %d pixels differ, largest channel difference %d" % (
            name, differing, first.size[0] * first.size[1], largest))
        same = same and differing == 0
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
