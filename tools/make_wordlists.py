#!/usr/bin/python3
"""Builds assets/dic/Common.txt and assets/dic/US.txt from Debian's SCOWL lists.

Common.txt: english-words and american-words of SCOWL sizes 10 and 20 (the
everyday words the easy custom boards are made of) that a 10-year-old knows.
US.txt: the same lists up to size 40 (the hard custom boards) that an adult
knows, in American spelling. Neither holds the bare function words of
tools/function_words.txt (been, would, yous). Size 50 (what spell checkers ship) brings in
words such as wheals, votary, davit and sibyls. How well known a word is comes
from SUBTLEX-US (see word_measures.py).

Only words of lower-case letters a to z are kept: words with apostrophes,
capitals or accents are dropped. Offensive words, with their inflections and
compounds, and the gloomy words of tools/level_avoid.txt are removed (see
word_filter.py), and so are British-only words and inflected forms of another
word of the list (cats beside cat): a board is made of base forms. The output
is sorted, one word a line, LF line ends.

Usage: make_wordlists.py [--scowl DIR] [--out DIR]
"""

import argparse
import os
import re
import shutil
import sys

from word_filter import WordFilter
from word_measures import WordMeasures

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
REPO_DIR = os.path.dirname(TOOLS_DIR)

COMMON_SIZES = (10, 20)
FULL_SIZES = (10, 20, 35, 40)
SOURCES = ("english-words", "american-words")
WORD_PATTERN = re.compile(r"^[a-z]+$")

# The board generator asks for words of these lengths; both lists must have them.
REQUIRED_LENGTHS = range(3, 10)


def read_scowl(scowl_dir, sizes):
    words = set()
    for source in SOURCES:
        for size in sizes:
            path = os.path.join(scowl_dir, "%s.%d" % (source, size))
            # SCOWL ships Latin-1 in some versions and UTF-8 in others; either way
            # only plain a-z words survive the filter below.
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    word = line.rstrip("\n")
                    if WORD_PATTERN.match(word):
                        words.add(word)
    return words


def write_list(path, words):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        for word in sorted(words):
            f.write(word + "\n")


def counts_by_length(words):
    counts = {}
    for word in words:
        counts[len(word)] = counts.get(len(word), 0) + 1
    return counts


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scowl", default="/usr/share/dict/scowl")
    parser.add_argument("--out", default=os.path.join(REPO_DIR, "assets", "dic"))
    parser.add_argument("--licence", default="/usr/share/doc/scowl/copyright")
    args = parser.parse_args()

    word_filter = WordFilter.from_tools()
    measures = WordMeasures.from_tools(args.scowl)
    scowl = read_scowl(args.scowl, FULL_SIZES)
    # The other part of a compound may be any word of the sizes read, blocked or not.
    full = {w for w in scowl if not word_filter.rejects(w, scowl) and not measures.is_british(w)}
    full = {w for w in full if measures.adult_knows(w) and not measures.is_function_word(w)}
    # Both lists drop a form whose base the full list holds, so Common.txt stays inside US.txt.
    full_bases = set(full)
    full = {w for w in full if measures.inflected_base(w, full_bases) is None}
    common = read_scowl(args.scowl, COMMON_SIZES) & full
    common = {w for w in common if measures.kid_knows(w)}

    os.makedirs(args.out, exist_ok=True)
    write_list(os.path.join(args.out, "Common.txt"), common)
    write_list(os.path.join(args.out, "US.txt"), full)
    # SCOWL's permission notice must travel with copies of its lists.
    shutil.copyfile(args.licence, os.path.join(args.out, "LICENSE-SCOWL.txt"))

    common_counts = counts_by_length(common)
    full_counts = counts_by_length(full)
    print("length  Common.txt  US.txt")
    for length in sorted(set(common_counts) | set(full_counts)):
        print("%6d  %10d  %6d" % (length, common_counts.get(length, 0), full_counts.get(length, 0)))
    print("total   %10d  %6d" % (len(common), len(full)))

    missing = [n for n in REQUIRED_LENGTHS if not common_counts.get(n) or not full_counts.get(n)]
    if missing:
        print("error: no words of length %s in one of the lists" % missing, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
