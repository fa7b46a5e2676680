#pragma once

#include "state/ResolutionClass.h"

#include "engine/core/Size.h"

#include <string>

// The art the game draws with: one class's sprite sheet, pictures and content scale factor, chosen
// from the frame's height at launch and chosen again when a resize ends in another class. The other
// class's files are fetched first where the platform brings them only when needed; until they are
// here, and until the scene on stage can be made again, the screen keeps the art it has.
class ScreenArt {
public:
    // Makes `resolution` the art in use: its sheet's frames, its content scale factor and its folder
    // for pictures. False, with one logged line, when its sheet is missing, malformed or lacks a frame
    // the game draws; the art in use stays then.
    bool use(const ResolutionClass& resolution);

    // A resize has ended with the frame `frame`: the scene on stage is laid out again for its shape,
    // and the art follows its class. Art that has to be fetched first holds the new layout back until
    // it has come (or cannot come), so the scene is made again once.
    void frameResized(engine::Size frame);

private:
    void arrived(const ResolutionClass& resolution, bool here);

    // The class whose files are being fetched; empty when none is.
    std::string fetching_;
    // Inside frameResized, which lays the scene out once for both the shape and the art.
    bool resizing_ = false;
};
