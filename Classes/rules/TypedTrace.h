#pragma once

#include "rules/BoardCell.h"
#include "rules/PuzzleProgress.h"

#include <optional>
#include <string>
#include <vector>

// Where letters typed on a keyboard lie on the board: the trace a finger would have made to spell them
// over free tiles. A word not yet found whose letters begin with them is followed along its own hidden
// path first, so typing a hidden word traces it where it hides; otherwise the trace so far is kept and
// extended by a neighbour that carries the next letter, and failing that any free path that spells them
// is taken (which the judge may then refuse, as it would a finger's).
class TypedTrace {
public:
    // The cells for `letters` (upper case) given the trace so far, `current`; none when no free path
    // spells them.
    static std::optional<std::vector<BoardCell>>
    place(const PuzzleProgress& progress, const std::string& letters, const std::vector<BoardCell>& current);
};
