#!/usr/bin/python3
"""Replays the levels as a player tracing words on any tiles that spell them.

The model: in each level the player finds the words in a random order, and
traces each one first along a placement chosen at random among those on tiles
no found word holds. Two judges answer that first trace:

- by path: a word counts only along the path the level file gives it; any
  other placement is refused as a wrong word;
- by cover: a word counts on any placement after which the words left can
  still cover the tiles left exactly (board_cover.count_covers); otherwise the
  player hears "right word, other spot". A right word is never wrong.

Either way the player then finds the word where the judge takes it (a level
has one cover, so on its path). The tool prints, per playthrough, the right
words refused and told "other spot", and per board size the chance that a
level refuses at least one right word.

Usage: replay_refusals.py [--levels FILE] [--runs N] [--seed N]
"""

import argparse
import json
import os
import sys

from board_cover import board_letters, count_covers, placement_options
from seeded_random import SeededRandom

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
REPO_DIR = os.path.dirname(TOOLS_DIR)

BOARD_NAMES = {9: "3x3", 16: "4x4", 25: "5x5", 36: "6x6", 40: "8x5"}


def judge_by_path(level_path, placement, _rest_covered):
    return "word" if placement == level_path else "wrong"


def judge_by_cover(_level_path, _placement, rest_covered):
    return "word" if rest_covered() else "other-spot"


def play_level(rng, words, paths, judge):
    """Verdicts of the first trace of each word in one playthrough of a level."""
    letters = board_letters(words, paths)
    options = placement_options(words, letters)
    level_paths = [tuple(tuple(point) for point in path) for path in paths]
    order = list(range(len(words)))
    rng.shuffle(order)
    left = set(order)
    used = frozenset()
    verdicts = []
    for index in order:
        left.discard(index)
        rest = [words[i] for i in sorted(left)]
        rest_options = [options[i] for i in sorted(left)]

        def rest_covered(tiles):
            return count_covers(rest, letters, limit=1, used=used | tiles, options=rest_options) > 0

        free = [option for option in options[index] if not option[0] & used]
        tiles, placement = rng.choice(free)
        verdict = judge(level_paths[index], placement, lambda: rest_covered(tiles))
        verdicts.append(verdict)
        if verdict != "word":
            # The player goes on tracing until the judge takes the word.
            tiles = next(t for t, p in free if judge(level_paths[index], p, lambda t=t: rest_covered(t)) == "word")
        used |= tiles
    return verdicts


def replay(levels, runs, seed, judge):
    rng = SeededRandom(seed)
    totals = {"wrong": 0, "other-spot": 0}
    refusing = {}
    for _ in range(runs):
        for level in levels:
            verdicts = play_level(rng, level["words"], level["coords"], judge)
            for verdict in verdicts:
                if verdict in totals:
                    totals[verdict] += 1
            size = sum(len(word) for word in level["words"])
            counts = refusing.setdefault(size, [0, 0])
            counts[0] += "wrong" in verdicts
            counts[1] += 1
    return totals, refusing


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", default=os.path.join(REPO_DIR, "assets", "json", "level_en.json"))
    parser.add_argument("--runs", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    with open(args.levels, encoding="utf-8") as f:
        levels = json.load(f)
    sizes = sorted(BOARD_NAMES)
    print("%d levels, %d playthroughs; per playthrough, the first trace of each right word:" % (len(levels), args.runs))
    print("%-9s %8s %11s   levels refusing a right word: %s" %
          ("judge", "refused", "other spot", " ".join("%4s" % BOARD_NAMES[size] for size in sizes)))
    for name, judge in (("by path", judge_by_path), ("by cover", judge_by_cover)):
        totals, refusing = replay(levels, args.runs, args.seed, judge)
        chances = " ".join("%4.2f" % (refusing[size][0] / refusing[size][1]) if size in refusing else "   -" for size in sizes)
        print("%-9s %8.1f %11.1f   %29s %s" % (name, totals["wrong"] / args.runs, totals["other-spot"] / args.runs, "", chances))
    return 0


if __name__ == "__main__":
    sys.exit(main())
