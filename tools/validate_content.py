#!/usr/bin/python3
"""Checks the level file and the word lists against the rules the game relies on.

Levels (json/level_en.json): a JSON array of at least 170 level objects, each
with "words" (upper-case A-Z strings, no word twice in a level) and "coords"
(one path per word: one [x, y] integer pair per letter). A level's letter total
is 9, 16, 25, 36 or 40, which fixes the board (3x3, 4x4, 5x5, 6x6, 8 rows of
5); every point lies on the board, no tile is used twice, so the paths cover
the board exactly once, and consecutive points of a path are eight-neighbour
steps. Each word is in the full list, is neither offensive nor gloomy, and
the words fit the hint panel. Across levels: each level's words cover its
board in exactly one way, no word or spelling variant (disk/disc, cat/cats)
appears in two levels, no word is spelt inside another of its level (sun,
sunset), a level's words share a theme of level_themes.txt, and
the difficulty (design_levels.difficulty) never falls from one level to the
next of the same board size, the 8 x 5 boards scoring above all others.

Word lists (dic/Common.txt, dic/US.txt): lower-case a-z words, one a line, LF
line ends, no empty lines, no duplicates, sorted, and words of every length 3
to 9; no offensive word (matched with its inflections and compounds, see
word_filter.py) or gloomy word of level_avoid.txt; the allow-list exists, and
the ordinary words of ordinary_words.txt are all in the full list.

Other assets: each resolution class folder (res/SD, res/HD, res/HDR) holds
sprite.plist naming every frame the game shows, inside its sheet image, with
every frame entry one the game's sheet reader takes, plus
bg.png and dialog_bg.png; the four fonts and the sound effects exist
in the formats their names give.

The game refuses to start on the same rules for one level, with the same
messages (but for the words' presence in the full list, offensive and gloomy
words and hint rows), on a word list with a line that is not a lower-case word
or without a word of 3 to 9 letters, and on a sprite sheet it cannot read, with
a bad frame entry or without a frame it shows. The other rules (the words of a
level, hint rows, one cover, repeats, themes and the curve, order, duplicates,
offensive words and the allow-list of the lists, frame placement, the other
assets) are the content tools' own.

Every broken rule is printed as "level N, word W: what is wrong" (or
"FILE line N: ..."), and the exit status is 1 when anything is wrong.

Usage: validate_content.py [--levels FILE] [--common FILE] [--full FILE]
                           [--assets DIR] [--themes FILE] [--ordinary FILE]
"""

import argparse
import json
import os
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree

from board_cover import board_letters, count_covers
from design_levels import (
    LAST_KID_LEVEL,
    curve_problems,
    difficulty,
    hint_rows,
    max_hint_rows,
    read_themes,
    variant_key,
)
from make_wordlists import REQUIRED_LENGTHS
from word_filter import ALLOW_LIST, WordFilter, read_word_file
from word_measures import ADULT_PER_MILLION, KID_PER_MILLION, WordMeasures

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
REPO_DIR = os.path.dirname(TOOLS_DIR)

LEVEL_COUNT = 170
# Two years of daily boards, and each weekday's board side, Monday first.
DAILY_BOARD_COUNT = 730
DAILY_SIDE_BY_WEEKDAY = (4, 4, 5, 5, 5, 6, 6)
BOARD_BY_LETTERS = {9: (3, 3), 16: (4, 4), 25: (5, 5), 36: (6, 6), 40: (5, 8)}
LEVEL_WORD = re.compile(r"^[A-Z]+$")
LIST_WORD = re.compile(r"^[a-z]+$")

RESOLUTION_CLASSES = ("SD", "HD", "HDR")
SHEET_FRAMES = (
    "tile_icon.png", "tile_overlay.png", "tile_icon_small.png", "tile_overlay_small.png",
    "hand_icon.png", "back_icon.png", "game_title.png", "store_icon.png", "settings_icon.png",
    "dialog_title_bg.png", "round_star.png", "button_overlay.png", "circle_overlay.png",
    "tick_icon.png", "cross_icon.png",
)
FONTS = ("GothamBold.ttf", "GothamMedium.ttf", "GothamBook.ttf", "GothamLight.ttf")
SOUNDS = (
    "button_touch.wav", "correct_spell.wav", "slider_open.mp3", "slider_close.mp3",
    "tile_appear_each.mp3", "toggle.wav", "wrong_spell.wav", "letter_hint.wav", "xp_earned.wav",
    "level_complete.wav", "back.mp3", "puzzle_solved.wav", "other_spot.wav", "bonus_word.wav",
) + tuple("letter_select_%d.mp3" % step for step in range(1, 9))
RECT = re.compile(r"^\{\{(-?\d+),(-?\d+)\},\{(\d+),(\d+)\}\}$")
# A number as the game's sheet reader takes it (std::from_chars, general format).
SHEET_NUMBER = re.compile(r"-?(?:(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|inf(?:inity)?|nan)", re.IGNORECASE)
SHEET_SEPARATORS = "{}, \t\n\r"
PAIR = re.compile(r"^\{(\d+),(\d+)\}$")


class Report:
    def __init__(self):
        self.errors = []

    def add(self, where, message):
        self.errors.append("%s: %s" % (where, message))


def is_point(value):
    return (
        isinstance(value, list)
        and len(value) >= 2
        and all(isinstance(c, int) and not isinstance(c, bool) for c in value[:2])
    )


def check_level(report, number, level, known, word_filter, what="level"):
    where = "%s %d" % (what, number)
    if not isinstance(level, dict):
        report.add(where, "is not an object")
        return []
    words, coords = level.get("words"), level.get("coords")
    if not isinstance(words, list) or not all(isinstance(w, str) for w in words):
        report.add(where, 'has no "words" array of strings')
        return []
    if not isinstance(coords, list):
        report.add(where, 'has no "coords" array')
        return []
    if len(words) != len(coords):
        report.add(where, "has %d words but %d paths" % (len(words), len(coords)))
        return []

    letters = sum(len(w) for w in words)
    board = BOARD_BY_LETTERS.get(letters)
    if board is None:
        report.add(where, "has %d letters; a board takes 9, 16, 25, 36 or 40" % letters)
    elif hint_rows([len(w) for w in words]) > max_hint_rows(letters):
        report.add(where, "its words need more hint panel rows than fit below the board")

    used = {}
    seen_words = set()
    for word, path in zip(words, coords):
        at = "%s, word %s" % (where, word)
        if not LEVEL_WORD.match(word):
            report.add(at, "is not written in upper-case letters A-Z")
        if word in seen_words:
            report.add(at, "appears twice in the level")
        seen_words.add(word)
        lower = word.lower()
        if known is not None and word_filter.rejects(lower, known):
            report.add(at, "is offensive or gloomy")
        elif known is not None and lower not in known:
            report.add(at, "is not in the full word list")
        if not isinstance(path, list) or not all(is_point(p) for p in path):
            report.add(at, "path is not a list of [x, y] integer pairs")
            continue
        if len(path) != len(word):
            report.add(at, "path has %d points for %d letters" % (len(path), len(word)))
        previous = None
        for point in path:
            x, y = point[0], point[1]
            if board is not None and not (0 <= x < board[0] and 0 <= y < board[1]):
                report.add(at, "point [%d,%d] lies outside the %d x %d board" % (x, y, board[1], board[0]))
            if (x, y) in used:
                report.add(at, "tile [%d,%d] is also used by %s" % (x, y, used[(x, y)]))
            else:
                used[(x, y)] = word
            if previous is not None and max(abs(x - previous[0]), abs(y - previous[1])) != 1:
                report.add(
                    at, "step from [%d,%d] to [%d,%d] is not to a neighbouring tile" % (previous + (x, y))
                )
            previous = (x, y)
    if board is not None:
        missing = [(x, y) for x in range(board[0]) for y in range(board[1]) if (x, y) not in used]
        if missing:
            report.add(where, "tiles %s are on no path" % " ".join("[%d,%d]" % p for p in missing))
    return words


def read_json_array(report, path):
    """The file's top-level JSON array, or None (reported) when it cannot be read as one."""
    try:
        with open(path, encoding="utf-8") as f:
            entries = json.load(f)
    except (OSError, ValueError) as error:
        report.add(path, "cannot be read as JSON (%s)" % error)
        return None
    if not isinstance(entries, list):
        report.add(path, "top level is not an array")
        return None
    return entries


def check_levels(report, path, known, word_filter):
    levels = read_json_array(report, path)
    if levels is None:
        return
    if len(levels) < LEVEL_COUNT:
        report.add(os.path.basename(path), "holds %d levels, the game reads %d" % (len(levels), LEVEL_COUNT))
    for number, level in enumerate(levels, start=1):
        check_level(report, number, level, known, word_filter)


def check_word_list(report, path):
    """Returns the set of words, or None if the file cannot be read."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as error:
        report.add(path, "cannot be read (%s)" % error)
        return None
    name = os.path.basename(path)
    if data and not data.endswith(b"\n"):
        report.add(name, "does not end with a line feed")
    words = set()
    previous = None
    lengths = set()
    for number, raw in enumerate(data.split(b"\n")[:-1] if data.endswith(b"\n") else data.split(b"\n"), 1):
        at = "%s line %d" % (name, number)
        word = raw.decode("latin-1")
        if not LIST_WORD.match(word):
            report.add(at, "%r is not a word of lower-case letters a-z" % word)
            continue
        if word in words:
            report.add(at, "%s is a duplicate" % word)
        elif previous is not None and word < previous:
            report.add(at, "%s is out of order (after %s)" % (word, previous))
        words.add(word)
        lengths.add(len(word))
        previous = word
    missing = [n for n in REQUIRED_LENGTHS if n not in lengths]
    if missing:
        report.add(name, "has no words of length %s" % " ".join(map(str, missing)))
    return words


def well_formed_levels(path):
    """(number, words, paths) of the levels check_level found sound enough to search."""
    try:
        with open(path, encoding="utf-8") as f:
            levels = json.load(f)
    except (OSError, ValueError):
        return []
    sound = []
    for number, level in enumerate(levels if isinstance(levels, list) else [], start=1):
        probe = Report()
        check_level(probe, number, level, None, None)
        if not probe.errors:
            paths = [[tuple(p[:2]) for p in path] for path in level["coords"]]
            sound.append((number, level["words"], paths, level.get("theme")))
    return sound


def check_single_cover(report, levels, what="level"):
    """The game accepts only the file's paths: no other way may fit the words."""
    for number, words, paths, _ in levels:
        if count_covers(words, board_letters(words, paths)) > 1:
            report.add("%s %d" % (what, number), "its words cover the board in more than one way; "
                       "the game accepts only the paths of the file")


def check_no_repeats(report, levels):
    """No word, plural or spelling variant in two levels."""
    first_use = {}
    for number, words, _, _ in levels:
        for word in words:
            key = variant_key(word)
            if key in first_use and first_use[key][0] != number:
                earlier, earlier_word = first_use[key]
                what = "is also used" if earlier_word == word else "is a variant of %s" % earlier_word
                report.add("level %d, word %s" % (number, word), "%s in level %d" % (what, earlier))
            first_use.setdefault(key, (number, word))


def check_no_word_inside_another(report, levels):
    """No word of a level spelt inside another of it (SUN in SUNSET): tracing one shows the other."""
    for number, words, _, _ in levels:
        for word in words:
            for longer in words:
                if word != longer and word in longer:
                    report.add("level %d, word %s" % (number, word), "is spelt inside %s" % longer)


def check_themes(report, levels, themes_path, what="level"):
    """Each level names the theme players see, and its words belong to that theme."""
    themes = dict(read_themes(themes_path))
    for number, words, _, theme in levels:
        where = "%s %d" % (what, number)
        if not isinstance(theme, str) or not theme:
            report.add(where, 'has no "theme"')
        elif theme not in themes:
            report.add(where, "its theme %r is not a theme of %s" % (theme, os.path.basename(themes_path)))
        else:
            for word in words:
                if word.lower() not in themes[theme]:
                    report.add("%s, word %s" % (where, word), "does not belong to the theme %s" % theme)


def check_kid_words(report, levels, measures):
    """The first levels are made of words a 10-year-old knows."""
    for number, words, _, _ in levels:
        if number > LAST_KID_LEVEL:
            continue
        for word in words:
            if not measures.kid_knows(word):
                report.add("level %d, word %s" % (number, word), "is not a word a 10-year-old knows "
                           "(%.1f a million in SUBTLEX-US, under %g)" % (measures.per_million(word), KID_PER_MILLION))


def check_curve(report, levels):
    """Difficulty climbs (design_levels.curve_problems says how)."""
    for number, message in curve_problems([(number, words, paths) for number, words, paths, _ in levels]):
        report.add("level %d" % number, message)


def check_daily(report, path, known, word_filter, themes_path):
    """The daily pack: boards checked like the levels, enough for two years, in weeks from Monday
    whose boards grow from 4 x 4 to 6 x 6, each with one cover and a theme, no two alike."""
    what = "daily board"
    boards = read_json_array(report, path)
    if boards is None:
        return
    name = os.path.basename(path)
    if len(boards) < DAILY_BOARD_COUNT or len(boards) % 7:
        report.add(name, "holds %d boards; the game needs whole weeks, at least %d" % (len(boards), DAILY_BOARD_COUNT))
    sound = []
    for number, board in enumerate(boards, start=1):
        probe = Report()
        check_level(probe, number, board, known, word_filter, what)
        report.errors.extend(probe.errors)
        if probe.errors:
            continue
        letters = sum(len(w) for w in board["words"])
        side = DAILY_SIDE_BY_WEEKDAY[(number - 1) % 7]
        if letters != side * side:
            report.add("%s %d" % (what, number), "is not %d x %d, the board of its weekday" % (side, side))
        paths = [[tuple(p[:2]) for p in path] for path in board["coords"]]
        sound.append((number, board["words"], paths, board.get("theme")))
    check_single_cover(report, sound, what)
    first_board = {}
    for number, words, _, _ in sound:
        where = "%s %d" % (what, number)
        key = frozenset(words)
        if key in first_board:
            report.add(where, "has the same words as %s %d" % (what, first_board[key]))
        first_board.setdefault(key, number)
        for word in words:
            if any(word != longer and (word in longer or variant_key(word) == variant_key(longer)) for longer in words):
                report.add("%s, word %s" % (where, word), "is a variant of another word of the board or spelt inside one")
    check_themes(report, sound, themes_path, what)


def check_level_design(report, path, themes_path, measures):
    levels = well_formed_levels(path)
    check_single_cover(report, levels)
    check_no_repeats(report, levels)
    check_no_word_inside_another(report, levels)
    check_themes(report, levels, themes_path)
    check_kid_words(report, levels, measures)
    check_curve(report, levels)


def check_clean_words(report, name, words, known, word_filter):
    """No offensive word, inflection or compound, and no gloomy word, in a list."""
    for word in sorted(words):
        part = word_filter.offensive_part(word, known)
        if part is not None:
            report.add(name, "%s is offensive (%s)" % (word, part))
        elif word_filter.is_gloomy(word):
            report.add(name, "%s is a gloomy word of level_avoid.txt" % word)


def check_known_words(report, name, words, measures, for_kids):
    """A list an American family trusts: no British-only word, no bare function word, no word its
    players do not know, and base forms only."""
    for word in sorted(words):
        base = measures.inflected_base(word, words)
        if measures.is_british(word):
            report.add(name, "%s is British only" % word)
        elif measures.is_function_word(word):
            report.add(name, "%s is a bare function word" % word)
        elif for_kids and not measures.kid_knows(word):
            report.add(name, "%s is not a word a 10-year-old knows (%.1f a million in SUBTLEX-US, under %g)"
                       % (word, measures.per_million(word), KID_PER_MILLION))
        elif not for_kids and not measures.adult_knows(word):
            report.add(name, "%s is not a word most adults know (%.1f a million in SUBTLEX-US, under %g)"
                       % (word, measures.per_million(word), ADULT_PER_MILLION))
        elif base is not None:
            report.add(name, "%s is an inflected form of %s" % (word, base))


def check_ordinary_words(report, name, words, ordinary_path):
    """The filter's allow-list exists, and ordinary words made like offensive ones stay."""
    try:
        allowed = read_word_file(ALLOW_LIST)
    except OSError:
        allowed = []
    if not allowed:
        report.add(os.path.basename(ALLOW_LIST), "is missing or empty: ordinary words would be removed")
    for word in read_word_file(ordinary_path):
        if word not in words:
            report.add(name, "ordinary word %s is missing (%s)" % (word, os.path.basename(ordinary_path)))


def file_head(path, count):
    """The first bytes of a file; empty when it cannot be read."""
    try:
        with open(path, "rb") as f:
            return f.read(count)
    except OSError:
        return b""


def png_size(path):
    header = file_head(path, 24)
    if len(header) < 24 or header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


def plist_dict(element):
    """The children of a plist <dict> as a Python dict of elements."""
    children = list(element)
    return {children[i].text: children[i + 1] for i in range(0, len(children) - 1, 2)}


def sheet_numbers(text):
    """The numbers of a sheet geometry text such as "{{0,295},{32,32}}", or None when anything but
    braces, commas and blanks stands between them, as the game's reader refuses such a text."""
    numbers, position = [], 0
    while position < len(text):
        if text[position] in SHEET_SEPARATORS:
            position += 1
            continue
        match = SHEET_NUMBER.match(text, position)
        if not match:
            return None
        numbers.append(float(match.group()))
        position = match.end()
    return numbers


def sheet_entry_problem(entry):
    """Why the game's sheet reader refuses one entry of the "frames" dict, or None."""
    if entry.tag != "dict":
        return "is not a dict"
    values = plist_dict(entry)
    frame = values.get("frame")
    rect = sheet_numbers(frame.text or "") if frame is not None and frame.tag == "string" else None
    if rect is None or len(rect) != 4 or not (rect[2] > 0 and rect[3] > 0):
        return "has no frame rectangle of a positive size"
    for name in ("offset", "sourceSize"):
        value = values.get(name)
        if value is not None:
            pair = sheet_numbers(value.text or "") if value.tag == "string" else None
            if pair is None or len(pair) != 2:
                return "has a %s that is not a pair of numbers" % name
    rotated = values.get("rotated")
    if rotated is not None and rotated.tag not in ("true", "false"):
        return "has a rotated value that is neither true nor false"
    return None


def check_sheet(report, folder):
    where = os.path.join(os.path.basename(folder), "sprite.plist")
    try:
        root = ElementTree.parse(os.path.join(folder, "sprite.plist")).getroot()
        top = plist_dict(root.find("dict"))
        frames = plist_dict(top["frames"])
        metadata = plist_dict(top["metadata"])
        texture = metadata["textureFileName"].text
    except (OSError, ElementTree.ParseError, KeyError, AttributeError, TypeError) as error:
        report.add(where, "cannot be read as a sheet description (%s)" % error)
        return
    # The game refuses the whole sheet for one bad entry, used or not.
    for name, entry in frames.items():
        problem = sheet_entry_problem(entry)
        if not name or problem:
            report.add(where, "frame %s %s" % (name, problem or "has no name"))
    size = png_size(os.path.join(folder, texture))
    if size is None:
        report.add(where, "its image %s is missing or not a PNG" % texture)
        return
    for name in SHEET_FRAMES:
        if name not in frames:
            report.add(where, "has no frame %s" % name)
            continue
        entry = plist_dict(frames[name])
        rect = RECT.match(entry["frame"].text or "") if "frame" in entry else None
        source = PAIR.match(entry["sourceSize"].text or "") if "sourceSize" in entry else None
        if not rect or not source:
            report.add(where, "frame %s lacks a frame rectangle or source size" % name)
            continue
        x, y, w, h = map(int, rect.groups())
        if x < 0 or y < 0 or x + w > size[0] or y + h > size[1]:
            report.add(where, "frame %s lies outside the %d x %d image" % ((name,) + size))


def check_assets(report, assets):
    for name in RESOLUTION_CLASSES:
        folder = os.path.join(assets, "res", name)
        check_sheet(report, folder)
        for picture in ("bg.png", "dialog_bg.png"):
            if png_size(os.path.join(folder, picture)) is None:
                report.add("res/%s/%s" % (name, picture), "is missing or not a PNG")
    for font in FONTS:
        if file_head(os.path.join(assets, "fonts", font), 4) not in (b"\x00\x01\x00\x00", b"true"):
            report.add("fonts/" + font, "is missing or not a TrueType font")
    for sound in SOUNDS:
        head = file_head(os.path.join(assets, "sound", sound), 12)
        is_wav = head[:4] == b"RIFF" and head[8:12] == b"WAVE"
        is_mp3 = head[:3] == b"ID3" or (len(head) > 1 and head[0] == 0xFF and head[1] & 0xE0 == 0xE0)
        if not (is_wav if sound.endswith(".wav") else is_mp3):
            report.add("sound/" + sound, "is missing or not in the format its name gives")


def main():
    dic = os.path.join(REPO_DIR, "assets", "dic")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", default=os.path.join(REPO_DIR, "assets", "json", "level_en.json"))
    parser.add_argument("--daily", default=os.path.join(REPO_DIR, "assets", "json", "daily_en.json"))
    parser.add_argument("--common", default=os.path.join(dic, "Common.txt"))
    parser.add_argument("--full", default=os.path.join(dic, "US.txt"))
    parser.add_argument("--assets", default=os.path.join(REPO_DIR, "assets"))
    parser.add_argument("--themes", default=os.path.join(TOOLS_DIR, "level_themes.txt"))
    parser.add_argument("--ordinary", default=os.path.join(TOOLS_DIR, "ordinary_words.txt"))
    args = parser.parse_args()

    word_filter = WordFilter.from_tools()
    measures = WordMeasures.from_tools()
    report = Report()
    common = check_word_list(report, args.common)
    full = check_word_list(report, args.full)
    if common is not None and full is not None:
        outside = sorted(common - full)
        if outside:
            report.add(os.path.basename(args.common), "words missing from the full list: %s" % " ".join(outside[:10]))
        check_clean_words(report, os.path.basename(args.common), common, full | common, word_filter)
        check_clean_words(report, os.path.basename(args.full), full, full, word_filter)
        check_known_words(report, os.path.basename(args.common), common, measures, for_kids=True)
        check_known_words(report, os.path.basename(args.full), full, measures, for_kids=False)
        check_ordinary_words(report, os.path.basename(args.full), full, args.ordinary)
    check_levels(report, args.levels, full, word_filter)
    check_level_design(report, args.levels, args.themes, measures)
    check_daily(report, args.daily, full, word_filter, args.themes)
    check_assets(report, args.assets)

    for error in report.errors:
        print(error)
    if report.errors:
        print("%d problem(s) found" % len(report.errors))
        return 1
    print("content OK: %s, %s, %s, %s and the assets in %s"
          % (args.levels, args.daily, args.common, args.full, args.assets))
    return 0


if __name__ == "__main__":
    sys.exit(main())
