"""Decides which words are offensive or gloomy, for the word lists and the levels.

Offensive roots: the English list of the npm package naughty-words (a copy in
tools/wordlists/, see tools/fetch_wordlists.sh) joined with our own additions
in tools/blocklist.txt. Offensive words as they stand: the English profanities,
slurs and obscenities of the npm package cuss that it rates as likely or surely
meant so (rating 1 or 2; rating 0 holds words such as adult and american), a
second list kept up by others, matched whole (it lists its own inflections,
and its short entries would turn half the dictionary into compounds). A word is offensive when it is an inflected form of a
root (rape -> raped, cum -> cumming, orgy -> orgies), or a compound of such a
form with another dictionary word of three letters or more (mother + fucker,
jack + ass). Matching parts of words this way also hits ordinary words
(assess = ass + ess, seashell = seas + hell); tools/offensive_allow.txt lists
those, and a word is kept when an allowed word, or an inflection of one, spans
the matched part.

Gloomy words (tools/level_avoid.txt) are matched by their inflections only:
"deadline" is fine, "murders" is not.
"""

import json
import os
import re

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))

NAUGHTY_WORDS = os.path.join(TOOLS_DIR, "wordlists", "naughty-words-en.json")
CUSS_WORDS = os.path.join(TOOLS_DIR, "wordlists", "cuss-en.js")
OWN_BLOCKLIST = os.path.join(TOOLS_DIR, "blocklist.txt")
ALLOW_LIST = os.path.join(TOOLS_DIR, "offensive_allow.txt")
AVOID_LIST = os.path.join(TOOLS_DIR, "level_avoid.txt")

# The shortest other word a compound must be made with: "a", "an" and "on"
# would turn "grape", "button" and "among" into compounds.
MIN_COMPOUND_PART = 3

PLAIN_WORD = re.compile(r"^[a-z]+$")
# One entry of cuss's map: "  word: 2," or "  'two words': 1,".
CUSS_ENTRY = re.compile(r"^\s+'?([a-z ]+)'?: ([0-2]),?$", re.MULTILINE)
CUSS_LEAST_RATING = 1
VOWELS = set("aeiou")


def read_word_file(path):
    """The non-comment lines of a plain word file ('#' starts a comment)."""
    words = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                words.append(line)
    return words


def read_naughty_words(path):
    """The package's English entries as plain words; phrases are written together."""
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)
    words = []
    for entry in entries:
        word = entry.lower().replace(" ", "")
        if PLAIN_WORD.match(word):
            words.append(word)
    return words


def read_cuss_words(path):
    """cuss's English entries rated CUSS_LEAST_RATING or more, phrases written together."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return [word.replace(" ", "") for word, rating in CUSS_ENTRY.findall(text) if int(rating) >= CUSS_LEAST_RATING]


def inflections(root):
    """The root and its regular inflected forms, spelling changes included."""
    forms = {root, root + "s", root + "es", root + "ed", root + "ing", root + "er", root + "ers", root + "y", root + "ly"}
    if root.endswith("e"):
        stem = root[:-1]
        forms |= {root + "d", root + "r", root + "rs", stem + "ing"}
    if root.endswith("ie"):
        forms.add(root[:-2] + "ying")
    if len(root) >= 3 and root[-1] == "y" and root[-2] not in VOWELS:
        stem = root[:-1]
        forms |= {stem + "ies", stem + "ied", stem + "ier", stem + "iest", stem + "ily"}
    if len(root) >= 3 and root[-1] not in VOWELS | set("wxy") and root[-2] in VOWELS and root[-3] not in VOWELS:
        doubled = root + root[-1]
        forms |= {doubled + "ed", doubled + "ing", doubled + "er", doubled + "ers", doubled + "y"}
    return forms


class WordFilter:
    """Answers whether a word is offensive or gloomy; see the module's notes."""

    def __init__(self, offensive_roots, allowed_words, avoided_roots=(), offensive_words=()):
        self.offensive_whole = set(offensive_words)
        self.offensive = set()
        for root in offensive_roots:
            self.offensive |= inflections(root)
        self.allowed = set()
        for word in allowed_words:
            self.allowed |= inflections(word)
        self.avoided = set()
        for root in avoided_roots:
            self.avoided |= inflections(root)
        self.longest_allowed = max((len(w) for w in self.allowed), default=0)

    @classmethod
    def from_tools(cls):
        roots = read_naughty_words(NAUGHTY_WORDS) + read_word_file(OWN_BLOCKLIST)
        return cls(roots, read_word_file(ALLOW_LIST), read_word_file(AVOID_LIST), read_cuss_words(CUSS_WORDS))

    def _allowed_around(self, word, start, end):
        """True when an allowed form occurs in word over the span [start, end)."""
        for first in range(0, start + 1):
            for last in range(end, min(len(word), first + self.longest_allowed) + 1):
                if word[first:last] in self.allowed:
                    return True
        return False

    def offensive_part(self, word, dictionary):
        """The offensive form word is made with, or None.

        dictionary holds the words a compound's other part may be.
        """
        if word in self.offensive_whole and word not in self.allowed:
            return word
        spans = []
        if word in self.offensive:
            spans.append((0, len(word)))
        for cut in range(MIN_COMPOUND_PART, len(word) - MIN_COMPOUND_PART + 1):
            head, tail = word[:cut], word[cut:]
            if head in self.offensive and tail in dictionary:
                spans.append((0, cut))
            if tail in self.offensive and head in dictionary:
                spans.append((cut, len(word)))
        for start, end in spans:
            if not self._allowed_around(word, start, end):
                return word[start:end]
        return None

    def is_gloomy(self, word):
        return word in self.avoided and word not in self.allowed

    def rejects(self, word, dictionary):
        return self.is_gloomy(word) or self.offensive_part(word, dictionary) is not None
