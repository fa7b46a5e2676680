#!/usr/bin/env python3
"""A running game's window resized under it, headless, through the runner's own resize path.

The game starts in a 640 x 960 window on the home scene. The window is then made landscape (as a
maximised window on a desktop monitor), tall and narrow, and smaller than its minimum size. After
each resize the home scene must keep the layout it was built for (the same visible area, every label
inside it and its frame), the screenshot must have the window's new size, and a mouse click where the
"PLAY LEVEL" button is drawn (pillar- or letterbox bars around it) must press it: the game scene
built after the resize is checked the same way.

    resize_check.py --game PATH/tilecrest --work DIR
"""

import argparse
import json
import os
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e", "level-play"))
import layout_check  # noqa: E402
from expand_scenario import Screen  # noqa: E402

START = (640, 960)
MINIMUM = (320, 480)
# (name, window asked for, window expected)
RESIZES = [
    ("landscape", (1600, 900), (1600, 900)),
    ("tall", (500, 1400), (500, 1400)),
    ("too-small", (200, 150), MINIMUM),
    ("still-too-small", (100, 100), MINIMUM),
]


def window_point(design_point, window, visible):
    """Where a design point of the visible area is drawn in a window that shows it scaled to fit."""
    scale = min(window[0] / visible[0], window[1] / visible[1])
    left = (window[0] - round(visible[0] * scale)) // 2
    bottom = (window[1] - round(visible[1] * scale)) // 2
    return left + design_point[0] * scale, window[1] - bottom - design_point[1] * scale


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    return struct.unpack(">II", header[16:24])


def labels(dump):
    return [node["text"] for node in dump["nodes"] if node["kind"] == "label"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()

    play_level = Screen(*START).targets()["play-level"]
    lines = ["wait 3.5", "layout home.json"]
    for name, asked, expected in RESIZES:
        click = window_point(play_level, expected, (640, 960))
        lines += ["resize %d %d" % asked, "wait 0.2", "layout %s-home.json" % name, "shot %s-home.png" % name,
                  "click %.1f %.1f" % click, "wait 1.0", "layout %s-game.json" % name, "shot %s-game.png" % name,
                  "back", "wait 1.0"]
    lines.append("quit")

    work = args.work
    os.makedirs(work, exist_ok=True)
    script = os.path.join(work, "script.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    completed = subprocess.run([args.game, "--headless", "--script", script, "--size", "%dx%d" % START,
                                "--data-dir", os.path.join(work, "data"), "--seed", "7"],
                               cwd=work, capture_output=True, text=True, timeout=300)
    if completed.returncode != 0:
        sys.stdout.write(completed.stdout + completed.stderr)
        sys.exit("the game exited with %d" % completed.returncode)

    def dump(name):
        with open(os.path.join(work, name), encoding="utf-8") as f:
            return json.load(f)

    failures = []
    home = dump("home.json")
    for name, asked, expected in RESIZES:
        where = "after resizing to %dx%d" % asked
        resized = dump("%s-home.json" % name)
        if resized["visible"] != home["visible"]:
            failures.append("%s: the home scene's visible area became %s, was %s" %
                            (where, resized["visible"], home["visible"]))
        if labels(resized) != labels(home):
            failures.append("%s: the home scene shows %s, was %s" % (where, labels(resized), labels(home)))
        for shot in ("%s-home.png" % name, "%s-game.png" % name):
            if png_size(os.path.join(work, shot)) != expected:
                failures.append("%s: %s is %dx%d, not the window's %dx%d" %
                                ((where, shot) + png_size(os.path.join(work, shot)) + expected))
        game = dump("%s-game.json" % name)
        if "Level #1" not in labels(game):
            failures.append("%s: a click on PLAY LEVEL did not open level 1 (shown: %s)" % (where, labels(game)))
        for scene, checked in (("home", resized), ("game", game)):
            failures += ["%s: %s: %s" % (where, scene, problem) for problem in layout_check.check_dump(checked)]

    for failure in failures:
        print(failure)
    print("%d window sizes checked, %d problems" % (len(RESIZES), len(failures)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
