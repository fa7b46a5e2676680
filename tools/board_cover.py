"""Counts the ways a level's words can cover its board.

The game accepts a traced word only along the path the level file gives it, so
a level is fair only when its words fit the board in exactly one way. A way is
one path per word (eight-neighbour steps over distinct tiles spelling the word
in order), the paths disjoint; as the letters of the words add up to the board,
disjoint paths cover it whole.

The search lists every placement of every word on the board, then picks, word
by word, a placement that shares no tile with those already picked, always
going on with the word that has the fewest placements left (an exact-cover
search). It stops as soon as it has found `limit` ways. Started with some
tiles already used, it counts the ways the other words cover the rest: the
question the game asks of a trace.
"""


def board_letters(words, paths):
    """{(x, y): letter} of a level as its file gives it."""
    letters = {}
    for word, path in zip(words, paths):
        for letter, point in zip(word, path):
            letters[(point[0], point[1])] = letter
    return letters


def placements(word, letters):
    """Every path of adjacent distinct tiles that spells word, as tuples of tiles."""
    found = []

    def extend(path, used):
        if len(path) == len(word):
            found.append(tuple(path))
            return
        x, y = path[-1]
        letter = word[len(path)]
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                step = (x + dx, y + dy)
                if step not in used and letters.get(step) == letter:
                    path.append(step)
                    used.add(step)
                    extend(path, used)
                    used.discard(step)
                    path.pop()

    for tile, letter in sorted(letters.items()):
        if letter == word[0]:
            extend([tile], {tile})
    return found


def count_covers(words, letters, limit=2, used=frozenset(), options=None):
    """Number of ways the words cover the tiles not in used, counted up to limit.

    options, when given, holds each word's placements as placement_options()
    made them, so that a caller asking many times lists them once.
    """
    if options is None:
        options = placement_options(words, letters)
    count = 0

    def search(remaining, used):
        nonlocal count
        if not remaining:
            count += 1
            return
        # The word with the fewest placements still free of used tiles.
        best, best_free = None, None
        for index in remaining:
            free = [option for option in options[index] if not option[0] & used]
            if best_free is None or len(free) < len(best_free):
                best, best_free = index, free
            if not free:
                return
        rest = [i for i in remaining if i != best]
        for tiles, _ in best_free:
            search(rest, used | tiles)
            if count >= limit:
                return

    search(list(range(len(words))), frozenset(used))
    return count


def placement_options(words, letters):
    """Each word's placements as (tiles as a frozenset, path) pairs."""
    return [[(frozenset(p), p) for p in placements(word, letters)] for word in words]
