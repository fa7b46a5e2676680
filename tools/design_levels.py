#!/usr/bin/python3
"""Designs the 170 levels of assets/json/level_en.json from themed word lists.

Each level takes its words from one theme of tools/level_themes.txt (animals,
fruit, weather, music, ...), and no word, plural or spelling variant is used in
two levels. The board is cut into snake-shaped paths (eight-neighbour steps
over distinct tiles, every tile used once) by randomised backtracking, one word
is written along each path, and the level is kept only when its words cover
the board in exactly one way (board_cover.py); otherwise new paths or new words
are tried.

Boards by level: 1-3 are 3 x 3, 4-45 4 x 4, 46-105 5 x 5, 106-155 6 x 6 and
156-170 8 rows of 5. The difficulty (difficulty(), see there) climbs through
the game: a block designs more levels than it needs, its paths bending more
from one to the next, sorts them by difficulty, keeps at most two of a score
and then as many as it needs, evenly spread from the easiest to the hardest
(the words of the others go back to their themes). So the score never falls
within a board size, never stays the same three levels running, and the step
to a bigger board stays near the steps within one; the 8 x 5 levels score
above every smaller board. No level after the fifth has two words (the second would be
found for free). Levels 1-40 take only words a 10-year-old knows
(word_measures.py). Level 1 runs the tutorial: three short words along the
rows, on the farm.

Everything is drawn from one fixed seed, so the file regenerates bit for bit.

Usage: design_levels.py [--words FILE] [--themes FILE] [--out FILE] [--seed N]
"""

import argparse
import itertools
import os
import sys

from board_cover import board_letters, count_covers, placements
from seeded_random import SeededRandom
from word_filter import WordFilter
from word_measures import WordMeasures

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
REPO_DIR = os.path.dirname(TOOLS_DIR)

DEFAULT_SEED = 20261225
SEED_ATTEMPTS = 50
LEVEL_COUNT = 170
MIN_WORD, MAX_WORD = 3, 9

# Level 1 runs the tutorial, whose hand traces the first word: three plain rows.
TUTORIAL_THEME = "Farm"
TUTORIAL_WORDS = ("cow", "pig", "hen")

# Board blocks: (first level, last level, columns, rows, word counts to pick from).
BLOCKS = (
    (1, 3, 3, 3, (3,)),
    (4, 45, 4, 4, (3, 4, 5)),
    (46, 105, 5, 5, (3, 4, 5)),
    (106, 155, 6, 6, (4, 5, 6)),
    (156, 170, 5, 8, (6, 7)),
)

# The last level that may have two words, the last one made of words a 10-year-old knows,
# and the last one that may be played on the small 3 x 3 board.
LAST_TWO_WORD_LEVEL = 5
LAST_KID_LEVEL = 40
LAST_SMALL_BOARD_LEVEL = 10

# The hint panel below the board lists the words in rows (slot width 51 points:
# the "W" of the 40-point medium font plus padding; 20 points between words;
# 620 points of panel width on a 640-point wide screen). Levels are laid out so
# that the rows fit the panel: three rows up to 25 letters, four above.
HINT_SLOT = 51
HINT_GAP = 20
HINT_PANEL_WIDTH = 620

# Attempts at cutting and writing one board before other words are drawn, and
# rounds over all themes before giving up.
LAYOUT_ATTEMPTS = 40
THEME_PASSES = 3

# Every level of the final 8 x 5 board scores above this, every other level below.
FINAL_BOARD_FLOOR = 18.5

# Levels a block designs for each one it keeps, and the most of one score it keeps.
CANDIDATES_PER_LEVEL = 1.25
MOST_OF_A_SCORE = 2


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


def turns(path):
    """Changes of direction along a path."""
    count = 0
    for a, b, c in zip(path, path[1:], path[2:]):
        if (b[0] - a[0], b[1] - a[1]) != (c[0] - b[0], c[1] - b[1]):
            count += 1
    return count


def difficulty(words, paths):
    """How hard a level is: tiles / 4 + words / 2 + mean word length / 2 + 3 x turn rate
    + decoys / 10.

    More tiles and more words mean more to search; a longer word has more ways
    to go astray; a path that bends (turn rate: turns per step that can turn)
    is harder to see than a straight one; a decoy (the word spelt along a path
    that is not its own, which the game refuses) sends the player the wrong
    way. A 3 x 3 board of three straight words and no decoy scores 5.25, an
    8 x 5 board of seven winding words about 19.
    """
    tiles = sum(len(w) for w in words)
    bendable = sum(max(len(p) - 2, 0) for p in paths)
    turn_rate = sum(turns(p) for p in paths) / bendable if bendable else 0.0
    letters = board_letters(words, paths)
    decoys = sum(len(placements(w, letters)) - 1 for w in words)
    return round(tiles / 4 + len(words) / 2 + tiles / len(words) / 2 + 3 * turn_rate + decoys / 10, 2)


def curve_problems(levels):
    """Difficulty climbs: within a board size it never falls and never stays the same three levels
    running; no level after the fifth has two words; 3 x 3 boards only at the start; the step to
    another board size is at most twice the largest step within either size; and the 8 x 5 boards
    are the hardest. levels: (number, words, paths); returns (number, what is wrong) for each fault."""
    problems = []
    scored = [(number, sum(len(w) for w in words), difficulty(words, paths), len(words))
              for number, words, paths in levels]
    largest_step = {}
    last_of_size = {}
    for number, letters, score, word_count in scored:
        if word_count == 2 and number > LAST_TWO_WORD_LEVEL:
            problems.append((number, "has two words after level %d: the second is found for free"
                             % LAST_TWO_WORD_LEVEL))
        if letters == 9 and number > LAST_SMALL_BOARD_LEVEL:
            problems.append((number, "a 3 x 3 board after level %d" % LAST_SMALL_BOARD_LEVEL))
        before = last_of_size.get(letters, [])
        if before and score < before[-1][1]:
            problems.append((number, "difficulty %.2f falls below the %.2f of level %d, the same board size"
                             % (score, before[-1][1], before[-1][0])))
        if len(before) >= 2 and score == before[-1][1] == before[-2][1]:
            problems.append((number, "difficulty %.2f is the third equal score in a row of its board size" % score))
        if before:
            largest_step[letters] = max(largest_step.get(letters, 0.0), score - before[-1][1])
        last_of_size[letters] = before[-1:] + [(number, score)]
    for (number, letters, score, _), (_, previous_letters, previous_score, _) in zip(scored[1:], scored):
        if letters == previous_letters:
            continue
        allowed = 2 * max(largest_step.get(letters, 0.0), largest_step.get(previous_letters, 0.0))
        if abs(score - previous_score) > allowed + 1e-9:
            problems.append((number, "the step of %.2f from the board size before is more than twice "
                             "the largest step within either size (%.2f)" % (score - previous_score, allowed / 2)))
    smaller = [(number, score) for number, letters, score, _ in scored if letters != 40]
    hardest_small = max(smaller, key=lambda entry: entry[1], default=None)
    for number, letters, score, _ in scored:
        if letters == 40 and hardest_small is not None and score <= hardest_small[1]:
            problems.append((number, "an 8 x 5 board must be harder than every smaller one: difficulty %.2f "
                             "is not above the %.2f of level %d" % (score, hardest_small[1], hardest_small[0])))
    return problems


def variant_key(word):
    """Words with the same key are variants of each other (disk/disc, cat/cats)."""
    word = word.lower()
    if len(word) > 4 and word.endswith("ies"):
        word = word[:-3] + "y"
    elif len(word) > 4 and word.endswith("ves"):
        word = word[:-3] + "f"
    elif len(word) > 4 and word.endswith(("ches", "shes", "xes", "sses")):
        word = word[:-2]
    elif len(word) > 3 and word.endswith("s") and not word.endswith("ss"):
        word = word[:-1]
    if word.endswith("ise"):
        word = word[:-3] + "ize"
    return word.replace("our", "or").replace("k", "c")


def neighbours(cell, columns, rows):
    x, y = cell
    for dx, dy in ((0, 1), (1, 1), (1, 0), (1, -1), (0, -1), (-1, -1), (-1, 0), (-1, 1)):
        nx, ny = x + dx, y + dy
        if 0 <= nx < columns and 0 <= ny < rows:
            yield (nx, ny)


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
            # then, as the level asks, keeping the direction of the last step.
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


def read_themes(path):
    """[(name, [word, ...])] in file order."""
    themes = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line.startswith("="):
                themes.append((line[1:].strip(), []))
            elif line:
                themes[-1][1].extend(line.split())
    return themes


def hint_order(words, area):
    """The words in an order whose hint rows fit below the board, or None."""
    ordered = sorted(words, key=lambda w: (-len(w), w))
    for order in itertools.permutations(ordered):
        if hint_rows([len(w) for w in order]) <= max_hint_rows(area):
            return list(order)
    return None


class ThemePicker:
    """Hands out unused theme words, each word (and its variants) once in the file."""

    # Steps of the search for words that fill a board, before the theme is passed over.
    SEARCH_BUDGET = 5000

    def __init__(self, rng, themes, known, word_filter, measures):
        self.rng = rng
        self.measures = measures
        self.themes = []
        self.used_keys = set()
        self.uses = {}
        for name, words in themes:
            fitting = [
                w for w in words
                if MIN_WORD <= len(w) <= MAX_WORD and w in known and not word_filter.rejects(w, known)
            ]
            self.themes.append((name, sorted(set(fitting))))

    def take(self, theme, words):
        for word in words:
            self.used_keys.add(variant_key(word))
        self.uses[theme] = self.uses.get(theme, 0) + 1

    def give_back(self, theme, words):
        for word in words:
            self.used_keys.discard(variant_key(word))
        self.uses[theme] -= 1

    def free_words(self, theme, kid_only=False):
        words = dict(self.themes)[theme]
        return [
            w for w in words
            if variant_key(w) not in self.used_keys and (not kid_only or self.measures.kid_knows(w))
        ]

    def themes_by_use(self):
        """Theme names, the least used first, ties in a random order."""
        names = [name for name, _ in self.themes]
        self.rng.shuffle(names)
        return sorted(names, key=lambda n: self.uses.get(n, 0))

    def pick_words(self, theme, count, area, kid_only):
        """count free words of the theme, none a variant or a part of another, adding up to area letters."""
        pool = self.free_words(theme, kid_only)
        self.rng.shuffle(pool)
        chosen = []
        steps = [0]

        def search(start, letters):
            steps[0] += 1
            if steps[0] > self.SEARCH_BUDGET:
                return False
            if len(chosen) == count:
                return letters == area
            left = count - len(chosen)
            for i in range(start, len(pool)):
                word = pool[i]
                rest = area - letters - len(word)
                if rest < (left - 1) * MIN_WORD or rest > (left - 1) * MAX_WORD:
                    continue
                # Neither a variant nor a word inside another (STAR in STARLIGHT): the
                # player would see the short word already traced in the long one.
                if any(variant_key(word) == variant_key(c) or word in c or c in word for c in chosen):
                    continue
                chosen.append(word)
                if search(i + 1, letters + len(word)):
                    return True
                chosen.pop()
            return False

        return list(chosen) if search(0, 0) else None


def write_along(words, paths):
    """The level as (WORDS, paths), with each path read from a random end."""
    return [w.upper() for w in words], [[list(p) for p in path] for path in paths]


def pick_fitting_words(rng, picker, theme, counts, area, kid_only):
    """Words of the theme that fill the board and fit the hint panel, in hint order, or None."""
    counts = list(counts)
    rng.shuffle(counts)
    for count in counts:
        words = picker.pick_words(theme, count, area, kid_only)
        if words is not None:
            words = hint_order(words, area)
            if words is not None:
                return words
    return None


def design_level(rng, picker, straightness, columns, rows, counts, kid_only, band):
    """(theme, words, paths) of one level whose cover is unique and whose difficulty lies in band."""
    area = columns * rows
    for _ in range(THEME_PASSES):
        for theme in picker.themes_by_use():
            words = pick_fitting_words(rng, picker, theme, counts, area, kid_only)
            if words is None:
                continue
            layout = lay_out(rng, words, columns, rows, straightness, band)
            if layout is not None:
                picker.take(theme, words)
                return (theme,) + layout
    raise RuntimeError("no theme has words left for a %d x %d board" % (columns, rows))


def lay_out(rng, words, columns, rows, straightness, band):
    cutter = PathCutter(rng, columns, rows, straightness)
    for _ in range(LAYOUT_ATTEMPTS):
        paths = cutter.cut([len(w) for w in words])
        if paths is None:
            continue
        for path in paths:
            if rng.below(2):
                path.reverse()
        level_words, level_paths = write_along(words, paths)
        if not band[0] < difficulty(level_words, level_paths) < band[1]:
            continue
        if count_covers(level_words, board_letters(level_words, level_paths)) == 1:
            return level_words, level_paths
    return None


def spread_choice(scored, count):
    """count of the sorted entries, at most MOST_OF_A_SCORE of one score, evenly spread
    from the first to the last; None when too few are left."""
    kept = []
    for entry in scored:
        if len([e for e in kept if e[0] == entry[0]]) < MOST_OF_A_SCORE:
            kept.append(entry)
    if len(kept) < count:
        return None
    if count == 1:
        return [kept[0]]
    return [kept[round(i * (len(kept) - 1) / (count - 1))] for i in range(count)]


def design_tutorial(picker):
    words = [w.upper() for w in TUTORIAL_WORDS]
    paths = [[list(p) for p in path] for path in straight_rows(3, 3)]
    if count_covers(words, board_letters(words, paths)) != 1:
        raise RuntimeError("the tutorial's words cover its board in more than one way")
    picker.take(TUTORIAL_THEME, TUTORIAL_WORDS)
    return TUTORIAL_THEME, words, paths


def design_block(rng, picker, block):
    """The levels of one board block as (theme, words, paths), in level order."""
    first, last, columns, rows, counts = block
    final = last == LEVEL_COUNT
    band = (FINAL_BOARD_FLOOR, float("inf")) if final else (0.0, FINAL_BOARD_FLOOR)
    kid_only = first <= LAST_KID_LEVEL
    counts = [c for c in counts if c > 2 or last <= LAST_TWO_WORD_LEVEL]
    needed = last - max(first, 2) + 1
    candidates = []
    wanted = int(needed * CANDIDATES_PER_LEVEL + 0.5)
    while True:
        for index in range(len(candidates), wanted):
            # Paths bend more from one candidate to the next; the final board's prefer to turn.
            straightness = 2.0 - 2.5 * index / max(wanted - 1, 1) + (rng.uniform() - 0.5) * 0.4
            if final:
                straightness -= 1.0
            candidates.append(design_level(rng, picker, straightness, columns, rows, counts, kid_only, band))
        scored = sorted(((difficulty(e[1], e[2]), n, e) for n, e in enumerate(candidates)), key=lambda t: t[:2])
        chosen = spread_choice(scored, needed)
        if chosen is not None:
            break
        wanted += needed
    chosen_numbers = {n for _, n, _ in chosen}
    for number, (theme, words, _) in enumerate(candidates):
        if number not in chosen_numbers:
            picker.give_back(theme, words)
    levels = [entry for _, _, entry in chosen]
    if first == 1:
        levels.insert(0, design_tutorial(picker))
    return levels


def design_all(rng, picker):
    """The 170 levels as (theme, words, paths) in level order."""
    # The final board takes the most words of a theme at once: it draws first.
    final = design_block(rng, picker, BLOCKS[-1])
    levels = []
    for block in BLOCKS[:-1]:
        levels.extend(design_block(rng, picker, block))
    return levels + final


def write_levels(path, levels):
    """One level object a line, so that diffs of the file stay readable."""
    lines = []
    for theme, words, paths in levels:
        words_text = ",".join('"%s"' % w for w in words)
        coords_text = ",".join("[" + ",".join("[%d,%d]" % (x, y) for x, y in p) + "]" for p in paths)
        lines.append('{"theme":"%s","words":[%s],"coords":[%s]}' % (theme, words_text, coords_text))
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("[\n" + ",\n".join(lines) + "\n]\n")


def read_list(path):
    with open(path, encoding="ascii") as f:
        return set(f.read().split("\n")) - {""}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--words", default=os.path.join(REPO_DIR, "assets", "dic", "US.txt"))
    parser.add_argument("--themes", default=os.path.join(TOOLS_DIR, "level_themes.txt"))
    parser.add_argument("--out", default=os.path.join(REPO_DIR, "assets", "json", "level_en.json"))
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED)
    args = parser.parse_args()

    themes, known = read_themes(args.themes), read_list(args.words)
    word_filter, measures = WordFilter.from_tools(), WordMeasures.from_tools()
    # The curve's rules across board sizes depend on how the blocks' ends happen to meet: a design
    # that breaks one is drawn again from the next seed.
    for seed in range(args.seed, args.seed + SEED_ATTEMPTS):
        rng = SeededRandom(seed)
        levels = design_all(rng, ThemePicker(rng, themes, known, word_filter, measures))
        numbered = [(number, words, paths) for number, (_, words, paths) in enumerate(levels, start=1)]
        if not curve_problems(numbered):
            break
    else:
        raise RuntimeError("no seed from %d gave a curve that climbs" % args.seed)

    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    write_levels(args.out, levels)
    for number, (theme, words, paths) in enumerate(levels, start=1):
        print("%3d  %5.2f  %-13s %s" % (number, difficulty(words, paths), theme, " ".join(words)))
    print("%d levels from seed %d -> %s" % (len(levels), seed, args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
