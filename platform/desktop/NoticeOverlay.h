#pragma once

#include "engine/core/RefPtr.h"

#include <string>

namespace engine {
class ColorLayer;
class Director;
class Label;
class Renderer;
} // namespace engine

// A short line of text the platform shows over the game (a save that failed, a feature this computer
// lacks): a dark band at the bottom of the visible area, drawn after the scene, outside the game's
// scene graph so no scene has to know about it. One notice at a time; a new one replaces the last.
class NoticeOverlay {
public:
    // `fontPath` is an asset path; without that font the notice still counts, only the log shows it.
    explicit NoticeOverlay(std::string fontPath);
    ~NoticeOverlay();
    NoticeOverlay(const NoticeOverlay&) = delete;
    NoticeOverlay& operator=(const NoticeOverlay&) = delete;

    // Shows `text` for `seconds` of frame time.
    void show(const std::string& text, float seconds);
    // Shows `text` until clear() or the next show.
    void showUntilCleared(const std::string& text);
    void clear();

    bool isShowing() const { return !text_.empty(); }
    // The text shown; empty when nothing is.
    const std::string& text() const { return text_; }

    // Moves the notice's clock on by `dt` seconds; a timed notice ends when its time is up.
    void update(float dt);
    // Draws the notice, if one is showing, into the frame `renderer` is drawing.
    void draw(engine::Renderer& renderer, const engine::Director& director);
    // Lets go of the notice's nodes (before the renderer and the fonts go away).
    void releaseNodes();

private:
    void start(const std::string& text, float seconds);
    bool buildNodes();

    std::string fontPath_;
    std::string text_;
    float remaining_ = 0.0f; // seconds left; negative: until cleared
    bool fontMissing_ = false;
    engine::RefPtr<engine::ColorLayer> band_;
    engine::RefPtr<engine::Label> label_;
};
