#!/usr/bin/python3
"""Designs the daily boards of assets/json/daily_en.json with the level designer.

The game shows one board a calendar day, the same for every player: board
(days since Monday 2027-01-04) mod the board count. The boards run in weeks,
Monday first, so a board's weekday is its index mod 7; they grow through the
week: 4 x 4 on Monday and Tuesday, 5 x 5 from Wednesday to Friday, 6 x 6 at
the weekend. Each board takes its words from one theme of level_themes.txt
(the file's "theme" names it), covers its board in exactly one way, fits the
hint panel, and no two boards hold the same words. A word may come back on
another day; within a board no word is a variant or a part of another.

Same file format as the levels; everything is drawn from one fixed seed, so the
file regenerates bit for bit.

Usage: design_daily.py [--words FILE] [--themes FILE] [--out FILE] [--seed N]
"""

import argparse
import os
import sys

from design_levels import REPO_DIR, TOOLS_DIR, ThemePicker, design_level, read_list, read_themes, write_levels
from seeded_random import SeededRandom
from word_filter import WordFilter
from word_measures import WordMeasures

DEFAULT_SEED = 20270104
WEEKS = 105
# Board side by weekday, Monday first.
SIDE_BY_WEEKDAY = (4, 4, 5, 5, 5, 6, 6)
WORD_COUNTS = {4: (3, 4), 5: (4, 5), 6: (5, 6)}
# Any difficulty will do for a daily board.
ANY_DIFFICULTY = (0.0, float("inf"))


def design_daily(rng, picker, count):
    """count boards as (theme, words, paths), in day order."""
    boards, seen = [], set()
    while len(boards) < count:
        side = SIDE_BY_WEEKDAY[len(boards) % 7]
        # Words may be used again on another day: only this board's words are kept apart.
        picker.used_keys.clear()
        straightness = rng.uniform() * 2.0 - 0.5
        theme, words, paths = design_level(
            rng, picker, straightness, side, side, WORD_COUNTS[side], False, ANY_DIFFICULTY
        )
        key = frozenset(words)
        if key in seen:
            continue
        seen.add(key)
        boards.append((theme, words, paths))
    return boards


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--words", default=os.path.join(REPO_DIR, "assets", "dic", "US.txt"))
    parser.add_argument("--themes", default=os.path.join(TOOLS_DIR, "level_themes.txt"))
    parser.add_argument("--out", default=os.path.join(REPO_DIR, "assets", "json", "daily_en.json"))
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED)
    args = parser.parse_args()

    rng = SeededRandom(args.seed)
    picker = ThemePicker(
        rng, read_themes(args.themes), read_list(args.words), WordFilter.from_tools(), WordMeasures.from_tools()
    )
    boards = design_daily(rng, picker, WEEKS * 7)
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    write_levels(args.out, boards)
    print("%d daily boards, %d themes -> %s" % (len(boards), len(picker.uses), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
