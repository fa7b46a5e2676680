#pragma once

#include "rules/BoardCell.h"

#include "engine/core/Vec2.h"
#include "engine/scene/ColorLayer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class ClippingNode;
class DrawNode;
class Label;
class Sprite;
} // namespace engine

// One square tile of the board: a letter on a coloured tile face, seen through a window the shape of
// the tile icon, with a white overlay on top. The face slides down into the window when the tile is
// dealt and on out of it when the tile's word is found, so a used tile shows only its overlay.
//
// The tile is a transparent colour layer, side x side points, positioned by its lower-left corner.
class LetterTile : public engine::ColorLayer {
public:
    // A tile showing `letter` (one character), `size` points wide and high. Nothing when the picture
    // frames it needs are not loaded.
    static LetterTile* create(const std::string& letter, float size);

    // Whether the circle of `radius` points around `worldPoint` (design points) meets the tile icon.
    // Tested in the face's space, so the hit area follows the face while it moves.
    bool containsPoint(engine::Vec2 worldPoint, int radius) const;

    // Marks the tile as part of the trace (violet and ringed) or not.
    void setSelected(bool selected);
    // The tick of a tile joining a trace at `placeInTrace` (0 for the first tile): each place a step of
    // a pentatonic scale higher, the eighth and later on the top note, so a trace is heard growing.
    static std::string selectSound(std::size_t placeInTrace);
    static constexpr std::size_t selectSoundSteps = 8;
    bool isSelected() const { return selected_; }
    bool isDisabled() const { return disabled_; }
    // Marks the tile as on the path the direction hint is showing (teal, a dot in each corner).
    void setHinted(bool hinted);
    bool isHinted() const { return hinted_; }

    std::string getLetter() const;

    // Sets the board coordinate, once per tile, and lists the eight coordinates around it.
    void setCoordinate(int x, int y);
    std::pair<float, float> getCoordinate() const;
    BoardCell cell() const { return BoardCell(x_, y_); }
    const std::vector<engine::Vec2>& neighbours() const { return neighbours_; }
    // One horizontal, vertical or diagonal step away.
    bool isAdjacent(const LetterTile* other) const;

    // Used without animation (restored game): the face leaves the window at once.
    void disable();
    // Used by a found word: turns green at once, the face falls out after `delay` seconds.
    void disableWithAnimate(float delay);

    // The face drops in after `delay` seconds and lands with a tap, or silently when `tap` is false.
    void startEnterAnimation(float delay, bool tap);
    // How long the landing tap sounds, for a board that keeps its taps from piling up.
    static constexpr float landTapSeconds = 0.14f;
    void startExitAnimation(float delay);
    // A wrong word: the tile flashes red and, unless motion is reduced, shakes.
    void startWrongTileAnimation();
    // A bonus word: the tile swells and settles back, unless motion is reduced.
    void startBonusTileAnimation();

    int side() const { return side_; }
    // The parts, for the board's layout and for tests.
    engine::DrawNode* face() const { return face_; }
    engine::Sprite* icon() const { return icon_; }
    engine::Label* label() const { return label_; }

    // Each state also draws its own mark (Look), so no state is told by colour alone; the colours
    // still stay at least 20 apart in CIEDE2000 for the three kinds of dichromat vision.
    static constexpr engine::Color3B normalColor{255, 198, 0};
    static constexpr engine::Color3B selectedColor{149, 74, 247};
    static constexpr engine::Color3B hintedColor{57, 154, 140};
    static constexpr engine::Color3B solvedColor{131, 255, 226};
    static constexpr engine::Color3B wrongColor{225, 44, 50};

    // The mark drawn over the face, under the letter.
    enum class Look { Normal, Selected, Hinted, Solved, Wrong };
    Look look() const { return look_; }
    engine::DrawNode* mark() const { return mark_; }

protected:
    LetterTile() = default;
    bool initOptions(const std::string& letter, float size);

private:
    // The colour the tile rests at: hinted or normal.
    engine::Color3B restColor() const;
    // Redraws the mark for the current state; the wrong flash holds its cross until it ends.
    void updateLook();

    std::int32_t side_ = 0;
    bool selected_ = false;
    bool disabled_ = false;
    bool hinted_ = false;
    bool flashingWrong_ = false;
    Look look_ = Look::Normal;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::vector<engine::Vec2> neighbours_;

    engine::DrawNode* face_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::DrawNode* mark_ = nullptr;
    engine::ClippingNode* window_ = nullptr;
    engine::Sprite* overlay_ = nullptr;
};
