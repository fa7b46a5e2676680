/*
 * Checks a single letter tile: how it is built, where it can be hit, which tiles are its
 * neighbours, and how its look and face change with its state. A tile is a fixed square with a
 * window that clips a movable face, and the face carries the icon and the letter. Much of the file
 * therefore measures the face's offset from the tile's centre: zero is at rest, and one side up or
 * down is out of the window. Animations advance only when the stage is stepped, so a check made
 * before a step sees what a call did at once.
 */
#include "board/LetterTile.h"

#include "game/BoardStage.h"

#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;

const std::string landSound = "sound/button_touch.wav";

// A 100-point tile with its lower-left corner at (100, 100): its centre is (150, 150) and its icon,
// 85 points wide, spans 107.5 to 192.5 on both axes.
class LetterTileTest : public ::testing::Test {
protected:
    void SetUp() override {
        tile = LetterTile::create("Q", 100.0f);
        ASSERT_NE(tile, nullptr);
        tile->setPosition(100.0f, 100.0f);
        stage.scene->addChild(tile);
    }

    // Where the face's origin (the point its icon and letter are centred on) is, relative to the
    // tile's centre, in sides.
    Vec2 faceOffset() const {
        // The centre and the side are written in as numbers, so this holds only while the tile
        // stays where SetUp() put it. A result of (0, -1) means that the face is one whole side
        // below its place.
        const Vec2 origin = tile->face()->convertToWorldSpace(Vec2(0.0f, 0.0f));
        return (origin - Vec2(150.0f, 150.0f)) / 100.0f;
    }

    tilecrest_test::BoardStage stage;
    LetterTile* tile = nullptr;
};

TEST_F(LetterTileTest, IsATransparentSquareWithItsPartsInOrder) {
    EXPECT_EQ(tile->contentSize(), engine::Size(100.0f, 100.0f));
    EXPECT_EQ(tile->fillColor(), (engine::Color4B{0, 0, 0, 0}));
    EXPECT_EQ(tile->getLetter(), "Q");
    EXPECT_FALSE(tile->isSelected());
    EXPECT_FALSE(tile->isDisabled());
    EXPECT_EQ(tile->icon()->color(), LetterTile::normalColor);
    // 0.85 of the 100-point side.
    EXPECT_NEAR(tile->icon()->boundingBox().size.width, 85.0f, 1e-3f);
    EXPECT_EQ(tile->label()->fontSize(), 50.0f);
    EXPECT_EQ(tile->label()->box(), engine::Size(100.0f, 100.0f));
    EXPECT_EQ(tile->label()->textColor(), (engine::Color4B{0, 0, 0, 229}));
    // The label's box is centred 0.07 side below the face's origin.
    EXPECT_NEAR(tile->label()->boundingBox().center().y, -7.0f, 1e-3f);
    EXPECT_EQ(faceOffset(), Vec2(0.0f, 0.0f));

    // The window (clipping the face) first, the overlay above it; the overlay is the tile's width.
    ASSERT_EQ(tile->children().size(), 2u);
    // The face has to be inside the clipping window, or it would stay visible when it moves out of
    // the tile. The window stands at the tile's centre, so the face rests at the window's own
    // origin.
    auto* window = dynamic_cast<engine::ClippingNode*>(tile->children()[0]);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->position(), Vec2(50.0f, 50.0f));
    EXPECT_EQ(window->alphaThreshold(), 0.5f);
    EXPECT_FALSE(window->isInverted());
    EXPECT_EQ(tile->face()->parent(), window);
    EXPECT_NEAR(tile->children()[1]->boundingBox().size.width, 100.0f, 1e-3f);
}

TEST_F(LetterTileTest, HitTestWidensTheIconByTheRadiusButRoundsTheCorners) {
    struct Case {
        const char* what;
        Vec2 at;
        bool hits;
    };
    const float edge = 192.5f;
    // The radius of 4 is measured from the nearest point of the icon. Off a corner, 2.8 points on
    // both axes is a distance of about 3.96 and hits, while 4 on both is about 5.66 and misses.
    // Straight off an edge, 4 points still hit and 4.5 do not.
    const Case cases[] = {
        {"centre", {150.0f, 150.0f}, true},
        {"right edge", {edge, 150.0f}, true},
        {"4 points right of the edge", {edge + 4.0f, 150.0f}, true},
        {"4.5 points right of the edge", {edge + 4.5f, 150.0f}, false},
        {"4 points below the bottom edge", {150.0f, 107.5f - 4.0f}, true},
        {"just inside the corner's radius", {edge + 2.8f, edge + 2.8f}, true},
        {"4 points off the corner on both axes", {edge + 4.0f, edge + 4.0f}, false},
        {"4 points off the lower-left corner on both axes", {103.5f, 103.5f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tile->containsPoint(c.at, 4), c.hits) << c.what;
}

TEST_F(LetterTileTest, HitAreaFollowsTheFace) {
    tile->disable();
    // disable() has moved the face one side down, to a centre of (150, 50), and the hit area went
    // with it. containsPoint() does not refuse a disabled tile as such: it still answers true
    // where the face now is.
    EXPECT_FALSE(tile->containsPoint({150.0f, 150.0f}, 4));
    EXPECT_TRUE(tile->containsPoint({150.0f, 50.0f}, 4));
}

TEST_F(LetterTileTest, NeighboursAreTheEightSurroundingCoordinates) {
    tile->setCoordinate(2, 2);
    // The order is part of the check: it starts straight up and goes round clockwise, with y
    // growing upwards.
    const std::vector<Vec2> expectedOrder = {{2, 3}, {3, 3}, {3, 2}, {3, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 3}};
    EXPECT_EQ(tile->neighbours(), expectedOrder);
    EXPECT_EQ(tile->getCoordinate(), std::make_pair(2.0f, 2.0f));

    struct Case {
        int x, y;
        bool adjacent;
    };
    // The eight surrounding places are followed by places that must not count: the same coordinate
    // on another tile, two steps along one axis, and two along both.
    const Case cases[] = {{1, 1, true},  {2, 1, true},  {3, 1, true}, {1, 2, true},  {3, 2, true},
                          {1, 3, true},  {2, 3, true},  {3, 3, true}, {2, 2, false}, {4, 2, false},
                          {0, 0, false}, {2, 4, false}, {4, 4, false}};
    for (const Case& c : cases) {
        // These tiles are never added to the scene, so the answer can come only from the
        // coordinates. It is asked both ways round because adjacency has to be symmetric.
        LetterTile* other = LetterTile::create("Z", 100.0f);
        other->setCoordinate(c.x, c.y);
        EXPECT_EQ(tile->isAdjacent(other), c.adjacent) << c.x << ", " << c.y;
        EXPECT_EQ(other->isAdjacent(tile), c.adjacent) << c.x << ", " << c.y;
    }
    EXPECT_FALSE(tile->isAdjacent(tile));
    EXPECT_FALSE(tile->isAdjacent(nullptr));
}

TEST_F(LetterTileTest, SelectingColoursTheTile) {
    // Selected twice but unselected once: selection is a flag and not a count, so a single false
    // clears it.
    tile->setSelected(true);
    tile->setSelected(true);
    EXPECT_TRUE(tile->isSelected());
    EXPECT_EQ(tile->icon()->color(), LetterTile::selectedColor);

    tile->setSelected(false);
    EXPECT_FALSE(tile->isSelected());
    EXPECT_EQ(tile->icon()->color(), LetterTile::normalColor);
}

TEST_F(LetterTileTest, EachPlaceInATraceTicksAStepHigherUpToTheEighth) {
    // Places count from 0 and sound files from 1, so place 4 plays number 5. From place 7 on the
    // number stays at 8, however long the trace is.
    EXPECT_EQ(LetterTile::selectSound(0), "sound/letter_select_1.mp3");
    EXPECT_EQ(LetterTile::selectSound(4), "sound/letter_select_5.mp3");
    EXPECT_EQ(LetterTile::selectSound(7), "sound/letter_select_8.mp3");
    EXPECT_EQ(LetterTile::selectSound(39), "sound/letter_select_8.mp3");
}

TEST_F(LetterTileTest, DisableShowsOnlyTheOverlayAtOnce) {
    // No step follows, so the face has to be out of the window as soon as the call returns, with
    // no colour change and no sound.
    tile->disable();
    EXPECT_TRUE(tile->isDisabled());
    EXPECT_EQ(faceOffset(), Vec2(0.0f, -1.0f));
    EXPECT_EQ(tile->icon()->color(), LetterTile::normalColor);
    EXPECT_TRUE(stage.harness.sounds().played().empty());
}

TEST_F(LetterTileTest, DisableWithAnimateTurnsGreenAndFallsOutAfterTheDelay) {
    tile->disableWithAnimate(0.3f);
    // The tile counts as disabled from the call on, although its face stays in place for another
    // 0.3 seconds.
    EXPECT_TRUE(tile->isDisabled());
    EXPECT_EQ(tile->icon()->color(), LetterTile::solvedColor);

    // Steps the stage through 0.6 seconds, which covers the delay and the whole fall; the face has
    // to be out of the window by the end.
    const std::vector<float> moved = stage.firstMoveTimes({tile->face()}, 0.6f);
    EXPECT_NEAR(moved[0], 0.3f, 0.015f);
    EXPECT_EQ(faceOffset(), Vec2(0.0f, -1.0f));
    EXPECT_TRUE(stage.harness.sounds().played().empty());
}

TEST_F(LetterTileTest, EnterDropsTheFaceInFromAboveWithOneSound) {
    tile->startEnterAnimation(0.2f, true);
    EXPECT_EQ(faceOffset(), Vec2(0.0f, 1.0f));
    // At 0.45 seconds the face is past its resting place but has not settled, so the landing sound
    // must not have played. By 0.55 it is at rest and the sound has played exactly once.
    stage.harness.step(0.45f);
    EXPECT_EQ(stage.timesPlayed(landSound), 0);
    // Back-out easing overshoots below the resting place before settling.
    EXPECT_LT(faceOffset().y, 0.0f);
    stage.harness.step(0.1f);
    EXPECT_EQ(faceOffset(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(stage.timesPlayed(landSound), 1);
}

TEST_F(LetterTileTest, WrongFlashTintsRedAndBackWithoutTouchingTheSelection) {
    tile->setSelected(true);
    tile->setSelected(false);
    tile->startWrongTileAnimation();
    // The flash takes 0.1 seconds to reach full red and another 0.1 to go back, so the two steps
    // stop at its peak and at its end.
    stage.harness.step(0.1f);
    EXPECT_EQ(tile->icon()->color(), LetterTile::wrongColor);
    stage.harness.step(0.1f);
    EXPECT_EQ(tile->icon()->color(), LetterTile::normalColor);
    EXPECT_FALSE(tile->isSelected());
}

} // namespace

// Each state has its own mark besides its colour, and a hinted tile goes back to being hinted after
// it was traced and after a wrong word's flash.
TEST_F(LetterTileTest, EveryStateDrawsItsOwnMarkAndHintedIsTheRestingState) {
    using Look = LetterTile::Look;
    EXPECT_EQ(tile->look(), Look::Normal);
    EXPECT_TRUE(tile->mark()->shapes().empty());

    tile->setHinted(true);
    EXPECT_EQ(tile->look(), Look::Hinted);
    EXPECT_EQ(tile->icon()->color(), LetterTile::hintedColor);
    // The number of shapes in the hint mark, kept to show later that the same mark is drawn again
    // after the flash.
    const std::size_t dots = tile->mark()->shapes().size();
    EXPECT_GT(dots, 0u);

    tile->setSelected(true);
    EXPECT_EQ(tile->look(), Look::Selected);
    tile->startWrongTileAnimation();
    // Letting go of the tile during the flash must not end it: the wrong look comes before both
    // the selected and the hinted one.
    tile->setSelected(false);
    EXPECT_EQ(tile->look(), Look::Wrong);
    stage.harness.step(0.1f);
    EXPECT_EQ(tile->icon()->color(), LetterTile::wrongColor);
    // Together with the step before this makes 0.25 seconds, past the end of the flash. The tile
    // was unselected meanwhile but is still hinted, so it returns to the hinted look and not to
    // the normal one.
    stage.harness.step(0.15f);
    EXPECT_EQ(tile->look(), Look::Hinted);
    EXPECT_EQ(tile->icon()->color(), LetterTile::hintedColor);
    EXPECT_EQ(tile->mark()->shapes().size(), dots);

    tile->disableWithAnimate(0.3f);
    EXPECT_EQ(tile->look(), Look::Solved);
    // Solved comes before hinted, so taking the hint away from a solved tile must change neither
    // its look nor its colour.
    tile->setHinted(false);
    EXPECT_EQ(tile->look(), Look::Solved);
    EXPECT_EQ(tile->icon()->color(), LetterTile::solvedColor);
}
