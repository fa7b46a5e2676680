#!/usr/bin/env python3
"""Expands an end-to-end scenario into scripts for the headless runner.

A scenario is a runner script with a few extra commands that know where the game draws things, so
that scenarios say what the player does instead of listing coordinates:

    trace LEVEL WORD [reversed] [lowered] [held]
                              swipe along the path of word WORD (0-based) of level LEVEL (1-based) as
                              the level file has it; "lowered" while the tutorial has moved the board down;
                              "held" keeps the finger down on the last tile until "release"
    trace-tiles LETTERS X,Y...
                              the same along the given tiles of a board of LETTERS letters (a custom board)
    release                   lift the finger held by "trace ... held"
    trace-daily DATE WORD     swipe along the path of word WORD of the daily board of DATE (YYYY-MM-DD), from
                              the daily pack beside the level file
    solve-daily DATE [FROM]   the same as solve, on the daily board of DATE
    solve LEVEL [FROM]        trace the level's words from FROM (0-based, default 0, -1 the last) to the last
    tap TARGET                press and release on a widget (see TARGETS)
    expect-progress LEVEL GROUP...
                              expect SAVED_LEVEL_GAME to hold one group per word: "fresh" for all "0",
                              "found" for all "2", "shown" for all "1", or the literal characters; or
                              one of those words for every word, then WORD=GROUP for the exceptions
                              (WORD 0-based, -1 the last): "fresh 1=found"
    set-progress LEVEL GROUP...
                              store SAVED_LEVEL_GAME written the same way
    expect-progress-output LEVEL GROUP...
                              a line of the run's output must print SAVED_LEVEL_GAME written the same
                              way, where "hidden" is any group of "0"s and "1"s (after a "store")
    expect-output REGEX       the run's standard output must have a line matching REGEX
    type LEVEL WORD [reversed]
                              type word WORD (0-based) of level LEVEL (1-based) with the keyboard
                              ("key" per letter), then Return
    type-solve LEVEL [FROM]   type the level's words from FROM (0-based, default 0) to the last
    axe                       (the browser's player only) check the page with axe-core
    restart                   end this run; the next one starts a new process on the same data folder

Every other line goes to the script unchanged, with "{size}" replaced by the frame size (WxH, default
640x960), which also places the widgets. Writes OUT.1, OUT.2, ... (one per run), each starting with a
"#size" line, and prints the number of runs.

Usage: expand_scenario.py SCENARIO LEVEL_FILE OUT [WxH]
"""

import datetime
import json
import os
import sys

DESIGN_W, DESIGN_H = 640.0, 960.0
BOARD_SHAPES = {9: (3, 3), 16: (4, 4), 25: (5, 5), 36: (6, 6), 40: (8, 5)}  # letters: (rows, columns)


class Screen:
    def __init__(self, frame_w, frame_h):
        # The visible size in design points: full width, the frame's shape from 2:3 up to 9:21.
        self.w = DESIGN_W
        self.h = min(max(DESIGN_W * frame_h / frame_w, DESIGN_H), DESIGN_W * 21.0 / 9.0)

    def gw(self, v):
        return v / DESIGN_W * self.w

    def gh(self, v):
        return v / DESIGN_H * self.h

    def ph(self, v):
        """A panel's heights: a 2:3 area's, so that panels keep their shape on taller screens."""
        return v / DESIGN_H * min(self.h, self.w * DESIGN_H / DESIGN_W)

    def targets(self):
        w, h, gw, gh, ph = self.w, self.h, self.gw, self.gh, self.ph
        menu_x, menu_y = w / 2 - gw(500) / 2, h / 2 - ph(550) / 2
        # the settings panel's column of 960 points, centred on a taller screen
        column = (h - ph(960)) / 2
        return {
            # home scene
            "play-level": (w / 2, gh(266) + gh(111) / 2),
            "custom-board": (w / 2, gh(148) + gh(50)),
            "daily": (w / 2, gh(30) + gh(40)),
            # custom board set-up scene
            "start-game": (w / 2, h - gh(820)),
            # game scene: the "?" button is 100 points across, its top-right corner inside the header
            "hint-button": (w - gw(2) - 50, h - gh(10) - 50),
            "back-icon": (gw(20) + 5, h - gh(25) - 5),
            # the tutorial overlay once it covers all but the bottom 200 points
            "overlay": (w / 2, h / 2),
            # hint menu, a panel of 500 x 550 in the middle of the screen
            "reveal": (menu_x + gw(500) / 2, menu_y + ph(300)),
            "direction": (menu_x + gw(500) / 2, menu_y + ph(190)),
            "more-hints": (menu_x + gw(500) / 2, menu_y + ph(80)),
            "menu-close": (menu_x + gw(500) - 6, menu_y + ph(550) - 6),
            # puzzle-solved panel: the wide button just above the found words' panel (200 points high),
            # and the close button in the top-right corner
            "panel-button": (w / 2, gh(200) + gh(5) + gh(50)),
            "panel-close": (w - 30, h - 30),
            "panel-empty": (w / 2, h / 2 - gh(200)),
            # all-levels-complete scene
            "reset-level": (w / 2, h - gh(500)),
            "rate-us": (w / 2, h - gh(640)),
            "end-custom-board": (w / 2, h - gh(780)),
            "end-back-icon": (gw(20) + 5, h - gh(10) - 5),
            # home scene corner icons (about 90 points across) and the panels they open
            "store-icon": (gw(20) + 45, gh(20) + 45),
            "settings-icon": (w - gw(20) - 45, gh(20) + 45),
            "settings-close": (w / 8, h / 2),
            "store-close": (w / 2 + gw(250) - 6, h / 2 + ph(300) - 6),
            # the store's first pack and its two free-hint buttons, on its panel of 500 x 600
            "store-pack": (w / 2 - gw(140), h / 2 + ph(300) - ph(140)),
            "store-invite": (w / 2, h / 2 - ph(300) + ph(180)),
            "store-share": (w / 2, h / 2 - ph(300) + ph(70)),
            # the settings panel's buttons, 100 points high, on its panel over the right three quarters
            "settings-facebook": (w / 4 + gw(240), column + ph(130) + ph(50)),
            "settings-leaderboard": (w / 4 + gw(240), column + ph(240) + ph(50)),
            "settings-rate": (w / 4 + gw(240), column + ph(350) + ph(50)),
            # custom board setup scene
            "setup-back": (gw(20) + 45, h - gh(25) - 45),
            "setup-start": (w / 2, h - gh(820)),
            # resume panel, 500 x 550 in the middle of the screen
            "resume-game": (w / 2, menu_y + ph(300)),
            "resume-close": (menu_x + gw(500) - 6, menu_y + ph(550) - 6),
        }

    def tile_centre(self, letters, column, row, lowered):
        rows, columns = BOARD_SHAPES[letters]
        board_h = self.h - self.gh(120) - self.gh(200)
        board_y = self.gh(200) - (self.gh(200) if lowered else 0.0)
        layer_w, layer_h = self.w - self.gw(40), board_h - self.gh(40)
        tile = min(int(layer_h / rows), int(layer_w / columns))
        top_margin = int((layer_h - tile * rows) / 2)
        side_margin = int((layer_w - tile * columns) / 2)
        return (self.gw(20) + side_margin + tile * (column + 0.5),
                board_y + self.gh(20) + top_margin + tile * (row + 0.5))


def point(p):
    return "%.2f %.2f" % p


def trace_lines(screen, letters, tiles, reversed_=False, lowered=False, held=False):
    path = [screen.tile_centre(letters, x, y, lowered) for x, y in tiles]
    if reversed_:
        path.reverse()
    # The board extends a trace with the finger's previous location, so each tile gets two moves.
    lines = ["down " + point(path[0])]
    for p in path[1:]:
        lines += ["move " + point(p), "move " + point(p)]
    if not held:
        lines.append("up " + point(path[-1]))
    return lines


def level_trace(screen, level, word, **flags):
    letters = sum(len(w) for w in level["words"])
    return trace_lines(screen, letters, level["coords"][word], **flags)


def typed(word):
    """The runner lines that type `word` and end the trace with Return."""
    return ["key " + letter for letter in word] + ["key Return"]


# The daily pack's first board is Monday 2027-01-04's; the pack then runs day by day and starts again.
DAILY_FIRST_DAY = datetime.date(2027, 1, 4)


def daily_board(daily, date_text):
    days = (datetime.date.fromisoformat(date_text) - DAILY_FIRST_DAY).days
    return daily[days % len(daily)]


def expand(scenario_lines, levels, size_line, daily=()):
    runs, current, expectations = [], [], []
    held = None  # the "up" line that ends a held trace
    frame_w, frame_h = (int(v) for v in size_line.split("x"))
    screen = Screen(frame_w, frame_h)
    for number, raw in enumerate(scenario_lines, 1):
        line = raw.strip()
        words = line.split()
        if not words or line.startswith("#"):
            continue
        command, args = words[0], words[1:]

        def level(n):
            return levels[int(n) - 1]

        if command == "trace-daily":
            current += level_trace(screen, daily_board(daily, args[0]), int(args[1]))
        elif command == "solve-daily":
            board = daily_board(daily, args[0])
            start = int(args[1]) if len(args) > 1 else 0
            for word in range(start % len(board["words"]), len(board["words"])):
                current += level_trace(screen, board, word) + ["wait 0.3"]
        elif command == "trace":
            current += level_trace(screen, level(args[0]), int(args[1]), reversed_="reversed" in args,
                                   lowered="lowered" in args, held="held" in args)
            if "held" in args:
                held = current[-1].replace("move", "up", 1)
        elif command == "trace-tiles":
            tiles = [tuple(int(v) for v in tile.split(",")) for tile in args[1:]]
            current += trace_lines(screen, int(args[0]), tiles)
        elif command == "release":
            if not held:
                sys.exit("line %d: release without a held trace" % number)
            current.append(held)
            held = None
        elif command == "solve":
            lvl = level(args[0])
            start = int(args[1]) if len(args) > 1 else 0
            for word in range(start % len(lvl["words"]), len(lvl["words"])):
                current += level_trace(screen, lvl, word) + ["wait 0.3"]
        elif command == "type":
            word = level(args[0])["words"][int(args[1])]
            current += typed(word[::-1] if "reversed" in args else word)
        elif command == "type-solve":
            lvl = level(args[0])
            start = int(args[1]) if len(args) > 1 else 0
            for word in lvl["words"][start:]:
                current += typed(word) + ["wait 0.3"]
        elif command == "tap":
            p = screen.targets()[args[0]]
            current += ["down " + point(p), "up " + point(p)]
        elif command in ("expect-progress", "set-progress", "expect-progress-output"):
            groups = ",".join(progress_groups(level(args[0]), args[1:], number))
            if command == "expect-progress":
                current.append("expect-store SAVED_LEVEL_GAME " + groups)
            elif command == "set-progress":
                current.append("set-store SAVED_LEVEL_GAME " + groups)
            else:
                expectations.append("^SAVED_LEVEL_GAME=%s$" % groups)
        elif command == "expect-output":
            expectations.append(line.split(None, 1)[1])
        elif command == "axe":
            current.append("#axe")
        elif command == "restart":
            runs.append((current, expectations))
            current, expectations = [], []
        else:
            current.append(line.replace("{size}", size_line))
    runs.append((current, expectations))
    return runs


def progress_groups(lvl, tokens, number):
    """The groups of a progress string of the level, as the scenario writes them (see the notes)."""
    words = lvl["words"]
    if tokens and tokens[0] in GROUP_WORDS and all("=" in t for t in tokens[1:]):
        chosen = [tokens[0]] * len(words)
        for token in tokens[1:]:
            index, group = token.split("=", 1)
            chosen[int(index)] = group
    else:
        chosen = tokens
    if len(chosen) != len(words):
        sys.exit("line %d: level has %d words" % (number, len(words)))
    return [GROUP_WORDS[g](len(w)) if g in GROUP_WORDS else g for w, g in zip(words, chosen)]


GROUP_WORDS = {
    "fresh": lambda n: "0" * n,
    "found": lambda n: "2" * n,
    "shown": lambda n: "1" * n,
    "hidden": lambda n: "[01]{%d}" % n,
}


def main():
    scenario, level_file, out = sys.argv[1:4]
    size = sys.argv[4] if len(sys.argv) > 4 else "640x960"
    with open(level_file, encoding="utf-8") as f:
        levels = json.load(f)
    with open(os.path.join(os.path.dirname(level_file), "daily_en.json"), encoding="utf-8") as f:
        daily = json.load(f)
    with open(scenario, encoding="utf-8") as f:
        runs = expand(f.read().splitlines(), levels, size, daily)
    for index, (lines, expectations) in enumerate(runs, 1):
        with open("%s.%d" % (out, index), "w", encoding="utf-8") as f:
            f.write("#size %s\n" % size)
            for regex in expectations:
                f.write("#expect-output %s\n" % regex)
            f.write("\n".join(lines + ["quit"]) + "\n")
    print(len(runs))


if __name__ == "__main__":
    main()
