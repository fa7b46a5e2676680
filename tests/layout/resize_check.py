#!/usr/bin/env python3
"""A running game's window resized under it, headless, through the runner's own resize path.

The game starts in a 640 x 960 window on the home scene. The window is then made landscape (as a
maximised window on a desktop monitor), tall and narrow, and smaller than its minimum size. Once each
resize has ended the home scene on stage is laid out again for the window's shape (a landscape window
keeps the 2:3 area between bars, a tall one gets a taller area), every label inside the visible area
and its frame, the screenshot has the window's new size, and a mouse click where the "PLAY LEVEL"
button is drawn presses it: the game scene built after the resize is checked the same way.

Then a level is played through resizes: one with a word found (the level laid out again keeps it), one
with a finger down in the middle of a trace (the trace is dropped, nothing else changes, and the next
trace on the new layout counts) and one with the hint menu open (it is open again on the new layout).

    resize_check.py --game PATH/tilecrest --levels level_en.json --work DIR [--seed N]
"""

import argparse
import json
import os
import struct
import sys

import game_visit
import layout_check

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", "level-play"))
import expand_scenario  # noqa: E402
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


def visible_for(window):
    """The visible area the game lays out for a window: 640 points wide, from 2:3 to 9:21."""
    screen = Screen(*window)
    return [round(screen.w, 2), round(screen.h, 2)]


# Long enough for a resize to end (the director waits for the frame to keep its size 0.3 s).
SETTLE = "wait 0.6"


def level_through_resizes(levels):
    """Script lines for level 1 played through three resizes, and what each layout dump must show."""
    def at(size, lines):
        return expand_scenario.expand(lines, levels, "%dx%d" % size)[0][0]

    tall, start = (500, 1400), (640, 960)
    lines = ["resize %d %d" % start, SETTLE, "set-store SHOW_HELP 0"]
    lines += at(start, ["tap play-level", "wait 1.5", "trace 1 0", "wait 0.5", "expect-progress 1 found fresh fresh"])
    # A word found, then the window made tall.
    lines += ["resize %d %d" % tall, SETTLE, "layout level-tall.json", "shot level-tall.png"]
    lines += at(tall, ["expect-progress 1 found fresh fresh"])
    # A finger down mid-trace while the window goes back to 2:3.
    traced = at(tall, ["trace 1 1 held"])
    lines += traced[:3] + ["resize %d %d" % start, SETTLE] + traced[3:] + ["wait 0.5"]
    lines += [line.replace("move", "up", 1) for line in traced[-1:]] + ["wait 0.5", "layout mid-trace.json"]
    lines += at(start, ["expect-progress 1 found fresh fresh", "trace 1 1", "wait 0.5",
                        "expect-progress 1 found found fresh"])
    # The hint menu open while the window goes tall again; its close button where the new layout has it.
    lines += at(start, ["tap hint-button", "wait 0.8"])
    lines += ["resize %d %d" % tall, SETTLE, "layout menu-tall.json"]
    lines += at(tall, ["tap menu-close", "wait 0.8"]) + ["layout menu-closed.json"]
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    game_visit.add_options(parser)
    args = parser.parse_args()
    levels = game_visit.load_levels(args.levels)

    lines = ["wait 3.5", "layout home.json"]
    for name, asked, expected in RESIZES:
        click = window_point(Screen(*expected).targets()["play-level"], expected, visible_for(expected))
        # The home scene made again plays its entry (1.5 s) before its circles stand still.
        lines += ["resize %d %d" % asked, SETTLE, "wait 2.0", "layout %s-home.json" % name, "shot %s-home.png" % name,
                  "click %.1f %.1f" % click, "wait 1.0", "layout %s-game.json" % name, "shot %s-game.png" % name,
                  "back", "wait 1.0"]
    lines += level_through_resizes(levels)
    lines.append("quit")

    work = args.work
    game_visit.play(args.game, lines, work, "%dx%d" % START, args.seed)

    def dump(name):
        with open(os.path.join(work, name), encoding="utf-8") as f:
            return json.load(f)

    failures = []
    home = dump("home.json")
    for name, asked, expected in RESIZES:
        where = "after resizing to %dx%d" % asked
        resized = dump("%s-home.json" % name)
        if resized["visible"] != visible_for(expected):
            failures.append("%s: the home scene is laid out for %s, not for the window's %s" %
                            (where, resized["visible"], visible_for(expected)))
        if labels(resized) != labels(home):
            failures.append("%s: the home scene shows %s, was %s" % (where, labels(resized), labels(home)))
        for shot in ("%s-home.png" % name, "%s-game.png" % name):
            if png_size(os.path.join(work, shot)) != expected:
                failures.append("%s: %s is %dx%d, not the window's %dx%d" %
                                ((where, shot) + png_size(os.path.join(work, shot)) + expected))
        game = dump("%s-game.json" % name)
        if not any(text.startswith("Level #1 ") for text in labels(game)):
            failures.append("%s: a click on PLAY LEVEL did not open level 1 (shown: %s)" % (where, labels(game)))
        for scene, checked in (("home", resized), ("game", game)):
            failures += ["%s: %s: %s" % (where, scene, problem) for problem in layout_check.check_dump(checked)]

    for name, window, shown, hidden in [("level-tall", (500, 1400), ["Level #1 \u00b7 Farm"], []),
                                        ("mid-trace", (640, 960), ["Level #1 \u00b7 Farm"], []),
                                        ("menu-tall", (500, 1400), ["REVEAL A LETTER"], []),
                                        ("menu-closed", (500, 1400), ["Level #1 \u00b7 Farm"], ["REVEAL A LETTER"])]:
        level = dump(name + ".json")
        if level["visible"] != visible_for(window):
            failures.append("%s: laid out for %s, not for the window's %s" % (name, level["visible"],
                                                                             visible_for(window)))
        missing = [text for text in shown if text not in labels(level)]
        stray = [text for text in hidden if text in labels(level)]
        if missing or stray:
            failures.append("%s: %s missing, %s shown (shown: %s)" % (name, missing, stray, labels(level)))
        failures += ["%s: %s" % (name, problem) for problem in layout_check.check_dump(level)]

    for failure in failures:
        print(failure)
    print("%d window sizes checked, %d problems" % (len(RESIZES), len(failures)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
