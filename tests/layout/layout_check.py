#!/usr/bin/env python3
"""The layout check: every scene and panel at one frame size, checked from the game's layout dumps.

Plays visit_all.txt (expanded for the frame size by the end-to-end tests' expander) in one headless
run of the game, which writes a layout dump (`layout PATH`, see the README) of every scene and panel,
then checks each dump:

- every label, and every button, circle, panel, tile and icon, lies inside the visible area;
- every label lies inside its frame (the nearest button, circle, panel or tile around it): its box, the
  circle that fills the box, or the capsule (a box with round ends) that fills it;
- no two labels overlap (a caption and its drop shadow, the same text drawn again a little off, are
  one text);
- no label runs into a frame that is not its own, or is hidden under one (a label over a button, an
  icon or a tile of its scene);
- no button, circle or icon drawn over a darkening covers a label still seen through it (a panel's
  button over the found words of the board behind).

Only what the player sees is checked: a layer (the darkening behind a panel, a panel, the tutorial's
overlay) hides what was drawn before it inside its rect, and a node wholly outside the visible area
(an icon slid away) is not on screen. A darkening that lets the scene show through (alpha under
SEE_THROUGH) still hides the scene's texts from one another, but not from what is drawn over it. A failure names the dump (the scene or panel), the frame size, the
label texts and their rects, in design points.

    layout_check.py --game PATH/tilecrest --levels level_en.json --work DIR [--seed N] [--large-text] WxH
"""

import argparse
import json
import math
import os
import sys

import game_visit

SLACK = 0.5  # design points: rounding of the rects in the dump
OVERLAP = 1.0  # two rects overlap when they share more than this on both axes
SEE_THROUGH = 0.95  # a layer less opaque than this shows what is drawn under it


def inside_box(rect, box):
    x, y, w, h = rect
    bx, by, bw, bh = box
    return x >= bx - SLACK and y >= by - SLACK and x + w <= bx + bw + SLACK and y + h <= by + bh + SLACK


def corners(rect):
    x, y, w, h = rect
    return [(x, y), (x + w, y), (x, y + h), (x + w, y + h)]


def capsule_axis(box):
    """The segment whose points within `radius` make the shape: a circle has a segment of one point."""
    x, y, w, h = box
    radius = min(w, h) / 2
    if w >= h:
        return (x + radius, y + h / 2), (x + w - radius, y + h / 2), radius
    return (x + w / 2, y + radius), (x + w / 2, y + h - radius), radius


def distance_to_segment(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def round_shape(node):
    box = node["rect"]
    if node.get("shape") == "circle":
        x, y, w, h = box
        radius = min(w, h) / 2
        centre = (x + w / 2, y + h / 2)
        return centre, centre, radius
    return capsule_axis(box)


def inside_frame(rect, frame):
    if frame.get("shape") in ("circle", "capsule"):
        a, b, radius = round_shape(frame)
        return all(distance_to_segment(c, a, b) <= radius + SLACK for c in corners(rect))
    return inside_box(rect, frame["rect"])


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return min(ax + aw, bx + bw) - max(ax, bx) > OVERLAP and min(ay + ah, by + bh) - max(ay, by) > OVERLAP


def meets_frame(rect, frame):
    """Whether a label's rect shares ink room with a frame's shape."""
    if not overlap(rect, frame["rect"]):
        return False
    if frame.get("shape") not in ("circle", "capsule"):
        return True
    a, b, radius = round_shape(frame)
    x, y, w, h = rect
    # The nearest point of the rect to the shape's axis, sampled along the axis.
    for step in range(11):
        t = step / 10
        px, py = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        nx, ny = min(max(px, x), x + w), min(max(py, y), y + h)
        if math.hypot(px - nx, py - ny) < radius - OVERLAP:
            return True
    return False


def is_shadow_pair(a, b):
    """A caption and its drop shadow: the same text in the same frame, drawn again a little off."""
    ar, br = a["rect"], b["rect"]
    return (a.get("text") == b.get("text") and a["frame"] == b["frame"] and abs(ar[2] - br[2]) < 1 and
            abs(ar[3] - br[3]) < 1 and abs(ar[0] - br[0]) <= max(3.0, ar[2] * 0.02) and
            abs(ar[1] - br[1]) <= max(3.0, ar[3] * 0.1))


def describe(node):
    x, y, w, h = node["rect"]
    what = repr(node["text"]) if "text" in node else node.get("name", node["kind"])
    return "%s at [%.1f, %.1f, %.1f, %.1f]" % (what, x, y, w, h)


def frames_of(nodes, index):
    """Indexes of the frames around node `index`, nearest first."""
    chain = []
    frame = nodes[index]["frame"]
    while frame >= 0 and frame not in chain:
        chain.append(frame)
        frame = nodes[frame]["frame"]
    return chain


def shown_nodes(dump):
    """Indexes of the nodes on screen that no layer drawn after them hides."""
    width, height = dump["visible"]
    screen = [0, 0, width, height]
    nodes = dump["nodes"]
    layers = [i for i, node in enumerate(nodes) if node["kind"] == "layer"]
    return [i for i, node in enumerate(nodes)
            if overlap(node["rect"], screen) and not any(j > i and inside_box(node["rect"], nodes[j]["rect"])
                                                         for j in layers)]


def check_dump(dump):
    """The problems of one layout dump, as lines."""
    width, height = dump["visible"]
    screen = [0, 0, width, height]
    nodes = dump["nodes"]
    layers = [i for i, node in enumerate(nodes) if node["kind"] == "layer"]
    shown = shown_nodes(dump)
    problems = []
    labels = [i for i in shown if nodes[i]["kind"] == "label"]
    frames = [i for i in shown if "shape" in nodes[i]]
    for i in frames:
        if not inside_box(nodes[i]["rect"], screen):
            problems.append("%s is cut off by the edge of the visible area %gx%g" % (describe(nodes[i]), width, height))
    for i in labels:
        label = nodes[i]
        if not inside_box(label["rect"], [0, 0, width, height]):
            problems.append("%s is not inside the visible area %gx%g" % (describe(label), width, height))
        own = frames_of(nodes, i)
        if own and not inside_frame(label["rect"], nodes[own[0]]):
            problems.append("%s spills out of its frame %s (%s)" %
                            (describe(label), describe(nodes[own[0]]), nodes[own[0]]["shape"]))
        for j in frames:
            if j in own or not meets_frame(label["rect"], nodes[j]):
                continue
            # A frame drawn over the label's own frame (a button on a panel) may cover other frames.
            if j < i and any(f > j for f in own):
                continue
            verb = "is hidden under" if j > i else "runs into"
            problems.append("%s %s %s" % (describe(label), verb, describe(nodes[j])))
    problems += covered_through_darkening(nodes, layers, screen)
    for n, i in enumerate(labels):
        for j in labels[n + 1:]:
            a, b = nodes[i], nodes[j]
            if overlap(a["rect"], b["rect"]) and not is_shadow_pair(a, b):
                problems.append("%s overlaps %s" % (describe(a), describe(b)))
    return problems


def covered_through_darkening(nodes, layers, screen):
    """Labels seen through a darkening that a button, circle or icon drawn over it covers. A panel (a
    frame that holds other frames: a dialog and its buttons) is a sheet laid over the darkened scene,
    drawn to cover it; what lies loose on the darkening is not."""
    problems = []
    panels = {node["frame"] for node in nodes if "shape" in node and node["frame"] >= 0}
    for d in layers:
        if nodes[d].get("alpha", 1.0) >= SEE_THROUGH:
            continue
        # Under the darkening, and under no layer of the scene in between.
        seen = [i for i in range(d) if nodes[i]["kind"] == "label" and overlap(nodes[i]["rect"], screen) and
                inside_box(nodes[i]["rect"], nodes[d]["rect"]) and
                not any(i < j < d and inside_box(nodes[i]["rect"], nodes[j]["rect"]) for j in layers)]
        covers = [j for j in range(d + 1, len(nodes)) if "shape" in nodes[j] and nodes[j]["kind"] != "layer" and
                  j not in panels and not any(f in panels for f in frames_of(nodes, j))]
        for i in seen:
            for j in covers:
                if meets_frame(nodes[i]["rect"], nodes[j]):
                    problems.append("%s covers %s, seen through the darkening" %
                                    (describe(nodes[j]), describe(nodes[i])))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    game_visit.add_options(parser)
    parser.add_argument("--large-text", action="store_true", help="with the player's Large text on")
    parser.add_argument("size")
    args = parser.parse_args()

    work = os.path.join(args.work, args.size + ("-large-text" if args.large_text else ""))
    dumps = game_visit.visit_all(args.game, args.levels, work, args.size, args.seed, args.large_text)
    failures = 0
    for name in dumps:
        with open(os.path.join(work, name), encoding="utf-8") as f:
            dump = json.load(f)
        scene = os.path.splitext(name)[0]
        for problem in check_dump(dump):
            print("%s at %s: %s" % (scene, args.size, problem))
            failures += 1
    print("%s: %d scenes and panels checked, %d problems" % (args.size, len(dumps), failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
