#pragma once

#include "rules/BoardSource.h"
#include "rules/CustomGameVariable.h"

#include <string>

// What the game is doing while it runs, never stored: where its puzzles come from, the options of the
// custom board being played, and the art folder in use. Set by the application at launch and
// by the scenes that start play.
class PlaySession {
public:
    // The running game's session.
    static PlaySession& current();

    BoardSource source = BoardSource::Level;
    CustomGameVariable customOptions;
    // "SD", "HD" or "HDR": the art in use.
    std::string resourceFolder;

    // Where the picture `file` of the art in use lies: "res/" + resourceFolder + "/" + file.
    std::string picture(const std::string& file) const;
};
