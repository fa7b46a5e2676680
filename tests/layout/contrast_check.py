#!/usr/bin/python3
"""The contrast check: every text the player sees stands out from what it is drawn on.

Plays the layout check's visit of every scene and panel (visit_all.txt) at one frame size, with a
screenshot beside each layout dump, and measures each label the dump lists as seen (under no layer
drawn after it): the contrast ratio of WCAG 2.1 between the label's colour (its alpha laid over the
ground) and the ground, taken from the screenshot as the middle colour of the half of the label's
ink box that lies furthest from the text's colour (the text's strokes fill less than half of it). A
caption's drop shadow counts as part of the caption.

A label must reach 3:1, and 4.5:1 while it is small: under 24 design points, or under 18.67 in a bold
font (18 and 14 points of a screen 640 points wide).

    contrast_check.py --game PATH/tilecrest --levels level_en.json --work DIR [--seed N] WxH
"""

import argparse
import json
import os
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import game_visit  # noqa: E402
import layout_check  # noqa: E402

LARGE, LARGE_BOLD = 24.0, 18.67


def luminance(rgb):
    def channel(c):
        c = c / 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (channel(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def needed(label):
    large = label.get("size", 0) >= (LARGE_BOLD if label.get("bold") else LARGE)
    return 3.0 if large else 4.5


def frame_box(rect, visible, frame):
    """The pixels of the frame a rect of the visible area covers, as PIL's (left, top, right, bottom)."""
    (x, y, w, h), (vw, vh), (fw, fh) = rect, visible, frame
    scale = min(fw / vw, fh / vh)
    left = (fw - round(vw * scale)) // 2
    bottom = (fh - round(vh * scale)) // 2
    return (int(left + x * scale), int(fh - bottom - (y + h) * scale),
            int(round(left + (x + w) * scale)), int(round(fh - bottom - y * scale)))


def ground_of(pixels, ink):
    """The middle colour of the half of `pixels` furthest from the colour `ink`."""
    far = sorted(pixels, key=lambda p: -sum((p[k] - ink[k]) ** 2 for k in range(3)))[:max(1, len(pixels) // 2)]
    return tuple(sorted(p[k] for p in far)[len(far) // 2] for k in range(3))


def measure(label, visible, shot):
    """(ratio, ground) of one label in the screenshot, or None when it covers no whole pixel."""
    box = frame_box(label["rect"], visible, shot.size)
    if box[2] - box[0] < 1 or box[3] - box[1] < 1:
        return None
    pixels = list(shot.crop(box).getdata())
    r, g, b, a = label["color"]
    ground = ground_of(pixels, (r, g, b))
    alpha = a / 255.0
    ink = tuple(alpha * c + (1 - alpha) * gc for c, gc in zip((r, g, b), ground))
    return contrast(ink, ground), ground


def check_shot(dump, shot):
    problems = []
    nodes = dump["nodes"]
    width, height = dump["visible"]
    shown = layout_check.shown_nodes(dump)
    labels = [i for i in shown if nodes[i]["kind"] == "label"]
    # A caption's drop shadow (drawn first, a dark copy a little off) is part of its caption.
    shadows = {i for i, j in zip(labels, labels[1:]) if layout_check.is_shadow_pair(nodes[i], nodes[j])}
    for i in labels:
        label = nodes[i]
        if i in shadows or not label.get("text", "").strip():
            continue
        if not layout_check.inside_box(label["rect"], [0, 0, width, height]):
            continue  # the layout check reports it
        measured = measure(label, dump["visible"], shot)
        if measured is None:
            continue
        ratio, ground = measured
        if ratio < needed(label):
            problems.append("%s in %s at %.1f points stands out %.2f:1 from %s, under %.1f:1" %
                            (layout_check.describe(label), tuple(label["color"]), label.get("size", 0), ratio,
                             "#%02x%02x%02x" % ground, needed(label)))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    game_visit.add_options(parser)
    parser.add_argument("size")
    args = parser.parse_args()

    work = os.path.join(args.work, args.size)
    dumps = game_visit.visit_all(args.game, args.levels, work, args.size, args.seed, shots=True)
    failures = 0
    for name in dumps:
        scene = os.path.splitext(name)[0]
        with open(os.path.join(work, name), encoding="utf-8") as f:
            dump = json.load(f)
        with Image.open(os.path.join(work, scene + ".png")) as shot:
            problems = check_shot(dump, shot.convert("RGB"))
        for problem in problems:
            print("%s at %s: %s" % (scene, args.size, problem))
        failures += len(problems)
    print("%s: %d scenes and panels measured, %d texts that do not stand out" % (args.size, len(dumps), failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
