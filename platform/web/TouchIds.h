#pragma once

#include <map>

// The engine's touch ids for the browser's touch identifiers. Browsers number fingers as they like
// (some count up for ever); the engine gets the smallest id not in use from 1 up (0 is the mouse's, as
// on the desktop), kept from the finger's touchstart to its touchend, so two fingers never share one.
class TouchIds {
public:
    static constexpr int kMouse = 0;

    // A finger went down: its new id (the one it has, should the browser repeat the start).
    int began(long identifier);
    // The id of a finger that is down; -1 for one that went down before the page listened.
    int find(long identifier) const;
    // A finger was lifted or cancelled: its id, which is free again; -1 as for find().
    int ended(long identifier);

private:
    std::map<long, int> ids_;
};
