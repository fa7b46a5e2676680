#pragma once

// Implemented by the scenes that show the stored hint count (the game and home scenes). A panel that has
// just changed the count asks its parent whether it is an IHint and, if so, calls updateHint() so the
// scene refreshes what it shows.
class IHint {
public:
    virtual ~IHint() = default;
    virtual void updateHint() = 0;
};
