#!/usr/bin/env python3
"""The layout check's own cases: small dumps that show each fault it must find, and the layouts it must
let pass (a caption's drop shadow, a label covered by a panel's darkening, an icon slid off screen)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout_check import check_dump  # noqa: E402

BUTTON = {"kind": "shape", "rect": [100, 100, 400, 100], "frame": -1, "shape": "capsule", "name": "button"}
CIRCLE = {"kind": "shape", "rect": [100, 300, 200, 200], "frame": -1, "shape": "circle", "name": "circle"}
# The darkening behind a panel that lets the scene show through, and one that does not.
DIM = {"kind": "layer", "rect": [0, 0, 640, 960], "frame": -1, "alpha": 0.78}
BLACKOUT = dict(DIM, alpha=1.0)


def label(text, rect, frame=-1):
    return {"kind": "label", "text": text, "rect": rect, "frame": frame}


def dump(*nodes):
    return {"visible": [640, 960], "nodes": list(nodes)}


class CheckDumpTest(unittest.TestCase):
    def test_faults_are_found_and_named(self):
        cases = [
            ("a caption wider than its button", dump(BUTTON, label("CUSTOM BOARD", [80, 130, 440, 40], 0)),
             "'CUSTOM BOARD' at [80.0, 130.0, 440.0, 40.0] spills out of its frame button"),
            ("a caption in the round end of its button", dump(BUTTON, label("GO", [102, 102, 40, 20], 0)),
             "'GO' at [102.0, 102.0, 40.0, 20.0] spills out of its frame button"),
            ("text in the corner of a circle's box", dump(CIRCLE, label("HINT", [105, 470, 60, 25], 0)),
             "'HINT' at [105.0, 470.0, 60.0, 25.0] spills out of its frame circle"),
            ("a title cut by the screen's edge", dump(label("CREST", [-20, 800, 300, 60])),
             "'CREST' at [-20.0, 800.0, 300.0, 60.0] is not inside the visible area 640x960"),
            ("two texts on one another", dump(label("Level #1", [200, 900, 200, 40]), label("RETRY", [350, 890, 100, 30])),
             "'Level #1' at [200.0, 900.0, 200.0, 40.0] overlaps 'RETRY' at [350.0, 890.0, 100.0, 30.0]"),
            ("a line of advice under a button", dump(label("the puzzle!", [200, 180, 200, 30]), BUTTON),
             "'the puzzle!' at [200.0, 180.0, 200.0, 30.0] is hidden under button"),
            ("a traced word running into an icon", dump(CIRCLE, label("COMMUNITY", [20, 350, 200, 40])),
             "'COMMUNITY' at [20.0, 350.0, 200.0, 40.0] runs into circle"),
            ("a panel's button over found words seen through its darkening",
             dump(label("APPLE", [150, 150, 120, 30]), DIM, dict(BUTTON, frame=-1)),
             "button at [100.0, 100.0, 400.0, 100.0] covers 'APPLE' at [150.0, 150.0, 120.0, 30.0]"),
        ]
        for name, layout, problem in cases:
            with self.subTest(name):
                problems = check_dump(layout)
                self.assertTrue(any(p.startswith(problem) for p in problems), problems)

    def test_sound_layouts_pass(self):
        dim = {"kind": "layer", "rect": [0, 0, 640, 960], "frame": -1}
        slid_away = {"kind": "sprite", "rect": [-200, 20, 90, 90], "frame": -1, "shape": "box", "name": "icon"}
        cases = [
            ("a caption and its drop shadow", dump(BUTTON, label("PLAY", [250, 130, 100, 30], 0),
                                                   label("PLAY", [251.5, 131, 100, 30], 0))),
            ("text under a panel's darkening", dump(label("Level #1", [200, 900, 200, 40]), dim,
                                                    label("Level #1", [200, 900, 200, 40]))),
            ("an icon slid off screen", dump(slid_away)),
            ("a button over text the darkening hides", dump(label("APPLE", [150, 150, 120, 30]), BLACKOUT, BUTTON)),
            ("a button on a panel over text seen through the darkening",
             dump(label("APPLE", [150, 150, 120, 30]), DIM,
                  {"kind": "layer", "rect": [50, 50, 540, 600], "frame": -1, "shape": "box", "alpha": 1.0},
                  dict(BUTTON, frame=2))),
            ("a button beside text seen through the darkening",
             dump(label("APPLE", [150, 700, 120, 30]), DIM, BUTTON)),
            ("a caption on a button on a panel", dump({"kind": "layer", "rect": [50, 50, 540, 600], "frame": -1,
                                                       "shape": "box"}, dict(BUTTON, frame=0),
                                                      label("GO", [280, 130, 40, 30], 1))),
        ]
        for name, layout in cases:
            with self.subTest(name):
                self.assertEqual(check_dump(layout), [])


if __name__ == "__main__":
    unittest.main()
