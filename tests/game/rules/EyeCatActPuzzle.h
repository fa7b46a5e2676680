#pragma once

#include "rules/Puzzle.h"

#include <string>

// The small board the rules tests judge traces on. Rows from the bottom:
//   E Y E
//   C A T
//   A C T
// CAT hides in the middle row; the bottom row's C and A, with the middle T, spell it too.
inline Puzzle eyeCatActPuzzle() {
    std::string problem;
    return Puzzle({"EYE", "CAT", "ACT"},
                  {{{0, 2}, {1, 2}, {2, 2}}, {{0, 1}, {1, 1}, {2, 1}}, {{0, 0}, {1, 0}, {2, 0}}}, problem);
}
