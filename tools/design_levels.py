#!/usr/bin/python3
"""Designs the 170 levels of assets/json/level_en.json from the common word list.

Each level is a board cut into snake-shaped paths (eight-neighbour steps over
distinct tiles, every tile used once) with one common word written along each
path. The difficulty grows with the level number: 3 x 3 boards first, then
4 x 4, 5 x 5, 6 x 6 and the 8-row, 5-column board at the end; within a board
size the words get fewer and longer, and the paths bend more.

Everything is drawn from one fixed seed, so the file regenerates bit for bit.

Usage: design_levels.py [--words FILE] [--out FILE] [--seed N]
"""

import argparse
import os
import sys

from seeded_random import SeededRandom

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
REPO_DIR = os.path.dirname(TOOLS_DIR)

DEFAULT_SEED = 20261223
LEVEL_COUNT = 170
MIN_WORD, MAX_WORD = 3, 9
MAX_USES_PER_WORD = 2

# Level 1 runs the tutorial, whose hand traces the first word: three plain rows.
TUTORIAL_WORDS = ("sun", "cat", "dog")

# Stages of the difficulty curve: (first level, last level, columns, rows,
# word counts to pick from, how strongly a path prefers to keep going straight).
STAGES = (
    (1, 8, 3, 3, (3,), 0.9),
    (9, 20, 3, 3, (2,), 0.6),
    (21, 32, 4, 4, (4, 5), 0.6),
    (33, 48, 4, 4, (3,), 0.4),
    (49, 60, 4, 4, (2, 3), 0.3),
    (61, 75, 5, 5, (5, 6), 0.4),
    (76, 95, 5, 5, (4,), 0.3),
    (96, 110, 5, 5, (3, 4), 0.2),
    (111, 125, 6, 6, (7,), 0.3),
    (126, 142, 6, 6, (6,), 0.2),
    (143, 155, 6, 6, (4, 5), 0.1),
    (156, 163, 5, 8, (7,), 0.2),
    (164, 170, 5, 8, (6,), 0.1),
)

# The hint panel below the board lists the words in rows (slot width 51 points:
# the "W" of the 40-point medium font plus padding; 20 points between words;
# 620 points of panel width on a 640-point wide screen). Levels are laid out so
# that the rows fit the panel: three rows up to 25 letters, four above.
HINT_SLOT = 51
HINT_GAP = 20
HINT_PANEL_WIDTH = 620


def hint_rows(lengths):
    """Number of rows the hint panel needs, wrapping the words as the game does."""
    rows, x = 1, 0
    for i, length in enumerate(lengths):
        x += length * HINT_SLOT + HINT_GAP
        if i + 1 < len(lengths) and lengths[i + 1] * HINT_SLOT + x > HINT_PANEL_WIDTH:
            rows, x = rows + 1, 0
    return rows


def max_hint_rows(area):
    return 3 if area <= 25 else 4


def stage_for(level):
    for stage in STAGES:
        if stage[0] <= level <= stage[1]:
            return stage
    raise ValueError("no stage for level %d" % level)


def neighbours(cell, columns, rows):
    x, y = cell
    for dx, dy in ((0, 1), (1, 1), (1, 0), (1, -1), (0, -1), (-1, -1), (-1, 0), (-1, 1)):
        nx, ny = x + dx, y + dy
        if 0 <= nx < columns and 0 <= ny < rows:
            yield (nx, ny)


def word_lengths(rng, area, counts):
    """A random list of word lengths (each MIN_WORD..MAX_WORD) summing to area."""
    count = rng.choice(counts)
    lengths = [area // count] * count
    for i in range(area % count):
        lengths[i] += 1
    # Move letters between words so that lengths vary without leaving the bounds.
    for _ in range(count * 2):
        a, b = rng.below(count), rng.below(count)
        if a != b and lengths[a] > MIN_WORD and lengths[b] < MAX_WORD:
            lengths[a] -= 1
            lengths[b] += 1
    rng.shuffle(lengths)
    return lengths


def free_components(free, columns, rows):
    seen, sizes = set(), []
    for start in sorted(free):
        if start in seen:
            continue
        seen.add(start)
        stack, size = [start], 0
        while stack:
            cell = stack.pop()
            size += 1
            for n in neighbours(cell, columns, rows):
                if n in free and n not in seen:
                    seen.add(n)
                    stack.append(n)
        sizes.append(size)
    return sizes


def can_split(sizes, lengths):
    """True when the free regions can in principle take the remaining words."""
    if not lengths:
        return not sizes
    smallest = min(lengths)
    return all(size >= smallest for size in sizes)


class PathCutter:
    """Cuts a board into paths of given lengths by randomised backtracking."""

    STEP_BUDGET = 20000

    def __init__(self, rng, columns, rows, straightness):
        self.rng = rng
        self.columns = columns
        self.rows = rows
        self.straightness = straightness
        self.steps = 0

    def cut(self, lengths):
        """Returns one path per length (in the same order), or None if out of budget."""
        self.steps = 0
        free = {(x, y) for x in range(self.columns) for y in range(self.rows)}
        # Long words first: they are the hard ones to fit.
        order = sorted(range(len(lengths)), key=lambda i: -lengths[i])
        paths = self._place([lengths[i] for i in order], free)
        if paths is None:
            return None
        result = [None] * len(lengths)
        for slot, index in enumerate(order):
            result[index] = paths[slot]
        return result

    def _free_count(self, cell, free):
        return sum(1 for n in neighbours(cell, self.columns, self.rows) if n in free)

    def _ordered_steps(self, path, free):
        """Free neighbours of the path's end, most promising first."""
        end = path[-1]
        candidates = [n for n in neighbours(end, self.columns, self.rows) if n in free]
        scored = []
        for n in candidates:
            # Prefer tiles with few free neighbours (they are easily cut off),
            # then, as the stage asks, keeping the direction of the last step.
            score = self._free_count(n, free) + self.rng.uniform() * 1.5
            if len(path) >= 2:
                direction = (end[0] - path[-2][0], end[1] - path[-2][1])
                if (n[0] - end[0], n[1] - end[1]) == direction:
                    score -= self.straightness * 3
            scored.append((score, n))
        scored.sort()
        return [n for _, n in scored]

    def _place(self, lengths, free):
        if not lengths:
            return []
        # Start at one of the most cornered free tiles.
        fewest = min(self._free_count(c, free) for c in free)
        starts = sorted(c for c in free if self._free_count(c, free) == fewest)
        self.rng.shuffle(starts)
        for start in starts[:3]:
            found = self._grow([start], lengths, free - {start})
            if found is not None:
                return found
            if self.steps > self.STEP_BUDGET:
                return None
        return None

    def _grow(self, path, lengths, free):
        self.steps += 1
        if self.steps > self.STEP_BUDGET:
            return None
        if len(path) == lengths[0]:
            if not can_split(free_components(free, self.columns, self.rows), lengths[1:]):
                return None
            rest = self._place(lengths[1:], free)
            if rest is None:
                return None
            return [list(path)] + rest
        for n in self._ordered_steps(path, free):
            path.append(n)
            found = self._grow(path, lengths, free - {n})
            path.pop()
            if found is not None:
                return found
            if self.steps > self.STEP_BUDGET:
                return None
        return None


def straight_rows(columns, rows):
    """Paths along the rows, top row first, each read left to right."""
    return [[(x, y) for x in range(columns)] for y in range(rows - 1, -1, -1)]


class WordPicker:
    """Picks family-friendly common words, spreading them over the levels."""

    def __init__(self, rng, words, everyday):
        self.rng = rng
        self.uses = {}
        self.by_length = {}
        self.everyday = everyday
        known = set(words)
        for word in words:
            # Plain plurals and third persons ("cats", "boxes") make dull puzzles.
            if (word.endswith("s") and word[:-1] in known) or (word.endswith("es") and word[:-2] in known):
                continue
            self.by_length.setdefault(len(word), []).append(word)

    def pick(self, length, taken):
        # Least used first, and among those the everyday words.
        def rank(word):
            return (self.uses.get(word, 0), word not in self.everyday)

        pool = [w for w in self.by_length.get(length, []) if w not in taken]
        best = min(rank(w) for w in pool)
        if best[0] >= MAX_USES_PER_WORD:
            raise RuntimeError("ran out of words of length %d" % length)
        word = self.rng.choice([w for w in pool if rank(w) == best])
        self.take(word)
        return word

    def take(self, word):
        self.uses[word] = self.uses.get(word, 0) + 1


def design_level(rng, picker, level):
    _, _, columns, rows, counts, straightness = stage_for(level)
    area = columns * rows
    if level == 1:
        # The tutorial's hand traces the first word: plain rows of easy words.
        paths = straight_rows(columns, rows)
        for word in TUTORIAL_WORDS:
            picker.take(word)
        return [w.upper() for w in TUTORIAL_WORDS], [[list(p) for p in path] for path in paths]
    cutter = PathCutter(rng, columns, rows, straightness)
    while True:
        lengths = word_lengths(rng, area, counts)
        if hint_rows(lengths) > max_hint_rows(area):
            continue
        paths = cutter.cut(lengths)
        if paths is not None:
            break
    # Either end of a path may start its word.
    for path in paths:
        if rng.below(2):
            path.reverse()
    taken = set()
    words = []
    for length in lengths:
        word = picker.pick(length, taken)
        taken.add(word)
        words.append(word.upper())
    return words, [[list(p) for p in path] for path in paths]


def read_words(path, excluded):
    with open(path, encoding="ascii") as f:
        return [w for w in f.read().split("\n") if MIN_WORD <= len(w) <= MAX_WORD and w not in excluded]


def read_list(path):
    with open(path, encoding="utf-8") as f:
        return {line.split("#", 1)[0].strip() for line in f} - {""}


def excluded_words():
    """level_avoid.txt entries with their plain inflections."""
    avoid = read_list(os.path.join(TOOLS_DIR, "level_avoid.txt"))
    return {w + s for w in avoid for s in ("", "s", "es", "ed", "ing", "er", "ers", "y")}


def everyday_words(scowl_dir):
    """The most frequent SCOWL words (size 10), preferred on early levels."""
    words = set()
    for source in ("english-words.10", "american-words.10"):
        with open(os.path.join(scowl_dir, source), encoding="utf-8", errors="replace") as f:
            words.update(line.rstrip("\n") for line in f)
    return words


def write_levels(path, levels):
    """One level object a line, so that diffs of the file stay readable."""
    lines = []
    for words, paths in levels:
        words_text = ",".join('"%s"' % w for w in words)
        coords_text = ",".join("[" + ",".join("[%d,%d]" % (x, y) for x, y in p) + "]" for p in paths)
        lines.append('{"words":[%s],"coords":[%s]}' % (words_text, coords_text))
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("[\n" + ",\n".join(lines) + "\n]\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--words", default=os.path.join(REPO_DIR, "assets", "dic", "Common.txt"))
    parser.add_argument("--scowl", default="/usr/share/dict/scowl")
    parser.add_argument("--out", default=os.path.join(REPO_DIR, "assets", "json", "level_en.json"))
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED)
    args = parser.parse_args()

    rng = SeededRandom(args.seed)
    picker = WordPicker(rng, read_words(args.words, excluded_words()), everyday_words(args.scowl))
    levels = [design_level(rng, picker, level) for level in range(1, LEVEL_COUNT + 1)]

    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    write_levels(args.out, levels)
    reused = sum(1 for n in picker.uses.values() if n > 1)
    print("%d levels, %d distinct words (%d used twice) -> %s" % (len(levels), len(picker.uses), reused, args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
