/*
 * Checks the panel of hidden words in three respects: where the slots and rows are placed, how
 * letters are revealed, and how the panel is emptied for another puzzle. A test builds a panel in
 * the scene of the shared stage, then reads back positions, slot texts and the number of letters
 * still hidden. For animated reveals it lets simulated time run and records when each letter's
 * face first moves. Expected positions are worked out from a slot side measured here from the
 * font, not from fixed pixel values.
 */
#include "hints/HintPanel.h"

#include "game/BoardStage.h"
#include "support/LogCapture.h"

#include "engine/platform/Random.h"
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using Words = std::vector<std::string>;

const std::string landSound = "sound/button_touch.wav";

class HintPanelTest : public ::testing::Test {
protected:
    // Every call adds another panel to the same scene and leaves the earlier ones there, so tests
    // that loop must check the panel returned to them. The panel's own position does not enter the
    // expected values, because the words' positions are relative to the panel.
    HintPanel* makePanel(engine::Size size, const Words& words) {
        HintPanel* panel = HintPanel::create(size);
        panel->setPosition(10.0f, 10.0f);
        stage.scene->addChild(panel);
        panel->make(words, 40);
        return panel;
    }

    // The slot side for font base 40: the letter W measured in the slots' font, plus a margin.
    static int expectedSlot() {
        // The cast cuts off any fraction. For example, a W measuring 44 by 48 gives max(44 + 2,
        // 48) + 2 = 50.
        const engine::Label* w = engine::Label::create("W", "fonts/GothamMedium.ttf", 40.0f);
        return static_cast<int>(std::max(w->contentSize().width + 2.0f, w->contentSize().height) + 2.0f);
    }

    // Faces come back in slot order, so an index into the recorded move times is also the letter's
    // index in the word.
    static std::vector<engine::Node*> faces(const HintString* string) {
        std::vector<engine::Node*> result;
        for (std::size_t k = 0; k < string->size(); ++k)
            result.push_back(string->getL(k)->face());
        return result;
    }

    tilecrest_test::BoardStage stage;
};

TEST_F(HintPanelTest, ARowIsItsWordsSlotsSideBySide) {
    HintPanel* panel = makePanel({620, 190}, {"HELLO", "SUN"});
    const int slot = expectedSlot();
    // A label that measured to nothing would give max(0 + 2, 0) + 2 = 4, and a panel with the same
    // empty measurement would agree with it. The bound rules that out.
    ASSERT_GT(slot, 20);
    EXPECT_EQ(panel->getSlotSize(), slot);

    const HintString* hello = panel->getStrings()[0];
    EXPECT_EQ(hello->getString(), "HELLO");
    EXPECT_EQ(hello->size(), 5u);
    EXPECT_EQ(hello->contentSize(), engine::Size(5.0f * slot, static_cast<float>(slot)));
    // With this anchor a word's position is its top left corner. Its bottom edge is therefore
    // position.y minus the slot side, which later tests rely on.
    EXPECT_EQ(hello->anchorPoint(), Vec2(0.0f, 1.0f));
    for (std::size_t n = 0; n < 5; ++n) {
        const HintLetter* letter = hello->getL(n);
        // Half a slot is a whole-number division: with a slot of 51 the first letter sits at 25
        // and the third at 2 * 51 + 25 = 127.
        EXPECT_EQ(letter->position(), Vec2(static_cast<float>(slot * static_cast<int>(n) + slot / 2),
                                           static_cast<float>(slot / 2)));
        EXPECT_EQ(letter->contentSize(), engine::Size(static_cast<float>(slot), static_cast<float>(slot)));
        // The slot is measured at the full base of 40, but the letter in it is drawn at 32.
        EXPECT_EQ(letter->label()->fontSize(), 32.0f);
        EXPECT_EQ(letter->getString(), "");
    }
    // Both words in one row, 20 points apart, the row centred.
    ASSERT_EQ(panel->getRows().size(), 1u);
    const HintString* sun = panel->getStrings()[1];
    EXPECT_EQ(sun->position().x - (hello->position().x + hello->contentSize().width), 20.0f);
    // Five slots and three slots plus the gap. With a slot of 50 the row is 420 wide and starts at
    // (620 - 420) / 2 = 100.
    const float rowWidth = 8.0f * slot + 20.0f;
    EXPECT_NEAR(hello->position().x, (620.0f - rowWidth) / 2.0f, 1.0f);
}

TEST_F(HintPanelTest, AWordEndingExactlyAtTheEdgeStaysInTheRow) {
    const int slot = expectedSlot();
    // ABC then DEFG: the second ends at 3 slots + 20 + 4 slots.
    const float exactFit = 7.0f * slot + 20.0f;
    struct Case {
        float width;
        std::size_t rows;
    };
    // With a slot of 50 the exact fit is 370. Widths 370 and 371 hold both words in one row, and
    // 369 pushes DEFG down to a second.
    for (const Case& c : {Case{exactFit, 1}, Case{exactFit + 1, 1}, Case{exactFit - 1, 2}}) {
        SCOPED_TRACE(c.width);
        HintPanel* panel = makePanel({c.width, 400}, {"ABC", "DEFG"});
        ASSERT_EQ(panel->getRows().size(), c.rows);
        const HintString* abc = panel->getStrings()[0];
        const HintString* defg = panel->getStrings()[1];
        if (c.rows == 1) {
            EXPECT_EQ(abc->position().y, defg->position().y);
        } else {
            // Rows are slot + 7 apart; each row is centred on its own.
            EXPECT_EQ(abc->position().y - defg->position().y, static_cast<float>(slot + 7));
            // At a width of 369 and a slot of 50, ABC starts near 109.5 and DEFG near 84.5. The
            // tolerance of one point absorbs rounding to whole points.
            EXPECT_NEAR(abc->position().x, (c.width - 3.0f * slot) / 2.0f, 1.0f);
            EXPECT_NEAR(defg->position().x, (c.width - 4.0f * slot) / 2.0f, 1.0f);
        }
    }
}

TEST_F(HintPanelTest, TheBlockOfRowsIsCentredAndOverflowsWhenTooTall) {
    const int slot = expectedSlot();
    // Each word fills a row of a 5-slot-wide panel: three rows.
    const Words words = {"ABCDE", "FGHIJ", "KLMNO"};
    struct Case {
        float height;
    };
    for (const Case& c : {Case{400.0f}, Case{50.0f}}) {
        SCOPED_TRACE(c.height);
        HintPanel* panel = makePanel({5.0f * slot, c.height}, words);
        ASSERT_EQ(panel->getRows().size(), 3u);
        // Measured with 10-point gaps, though the rows are placed slot + 7 apart.
        const double offset = (c.height - (3.0 * slot + 2.0 * 10.0)) / 2.0;
        // With a slot of 50 the block measures 3 * 50 + 2 * 10 = 170. A height of 400 gives an
        // offset of 115 and a top of 285. A height of 50 gives an offset of -60 and a top of 110,
        // which is above the panel. The fraction is cut off only after the subtraction, and the
        // expected value must do the same to match exactly.
        const int top = static_cast<int>(static_cast<int>(c.height) - offset);
        EXPECT_EQ(panel->getStrings()[0]->position().y, static_cast<float>(top));
        EXPECT_EQ(panel->getStrings()[2]->position().y,
                  static_cast<float>(static_cast<int>(static_cast<int>(c.height) - 2 * (slot + 7) - offset)));
        if (c.height < 3.0f * slot) {
            // Too tall: the block sticks out at the top and the bottom.
            EXPECT_GT(panel->getStrings()[0]->position().y, c.height);
            EXPECT_LT(panel->getStrings()[2]->position().y - slot, 0.0f);
        }
    }
}

// The game scene's panel (620 x 190): a 6 x 6 board of short words would need five rows of full-size
// slots and spill over the board; its slots shrink until the rows fit. A puzzle that fits keeps them.
TEST_F(HintPanelTest, RowsThatWouldSpillOverTheBoardShrinkToFit) {
    const Words manyShortWords = {"CAT", "DOG", "SUN", "MAP", "HAT", "PEN",
                                  "CUP", "BOX", "RUG", "JAM", "FIG", "OWL"};
    HintPanel* panel = HintPanel::create({620.0f, 190.0f});
    stage.scene->addChild(panel);
    panel->make(manyShortWords, 40);
    const std::size_t fullSizeRows = panel->getRows().size();
    // The gaps between rows are left out of the product, so passing this means that the slots
    // alone are already too tall.
    ASSERT_GT(fullSizeRows * expectedSlot(), 190u) << "the fixture must overflow at full size";

    panel->makeToFit(manyShortWords, 40);
    const int slot = panel->getSlotSize();
    const std::size_t rows = panel->getRows().size();
    EXPECT_LT(slot, expectedSlot());
    // This counts the 10-point gaps, while rows are placed only 7 points apart, so the drawn block
    // is a little shorter than the limit requires. Four rows of 40 would measure 190 but span 181.
    EXPECT_LE(rows * slot + (rows - 1) * 10, 190u);
    for (const HintString* string : panel->getStrings()) {
        EXPECT_LE(string->position().y, 190.0f);
        EXPECT_GE(string->position().y - slot, 0.0f);
    }
    // The same panel was filled twice without destroy() in between, so this also shows that the
    // second fill replaces the first.
    EXPECT_EQ(panel->getStrings().size(), manyShortWords.size());

    // The shrunken slot must not carry over to the next puzzle on the same panel.
    panel->makeToFit({"CAT", "DOGS"}, 40);
    EXPECT_EQ(panel->getSlotSize(), expectedSlot());
}

TEST_F(HintPanelTest, ShowALetterRevealsTheOneHiddenSlot) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        engine::Random::instance().seed(seed);
        HintPanel* panel = makePanel({620, 190}, {"CAT", "DOGS"});
        // In a saved state 0 keeps a slot hidden. The only 0 is at index 2 of DOGS, so the random
        // choice has to land on the G whatever the seed.
        panel->loadSavedGame({"222", "2202"});
        ASSERT_EQ(panel->getEmptyLetterCount(), 1);
        // Starts at a cell no board has, so a reveal that forgot to report its cell would be
        // noticed. In the result, x is the word's index and y the letter's.
        BoardCell revealed(-5, -5);
        ASSERT_TRUE(panel->showALetter(revealed));
        EXPECT_EQ(revealed, BoardCell(1, 2));
        EXPECT_EQ(panel->getStrings()[1]->getString(2), "G");
        EXPECT_EQ(panel->getEmptyLetterCount(), 0);

        // With nothing left to reveal, the caller's cell must keep its old value.
        BoardCell untouched(7, 7);
        EXPECT_FALSE(panel->showALetter(untouched));
        EXPECT_EQ(untouched, BoardCell(7, 7));
    }
}

TEST_F(HintPanelTest, ARevealedLetterDropsInPulsesAndSounds) {
    HintPanel* panel = makePanel({620, 190}, {"CAT"});
    BoardCell revealed;
    ASSERT_TRUE(panel->showALetter(revealed));
    HintLetter* letter = panel->getStrings()[0]->getL(static_cast<std::size_t>(revealed.y));
    EXPECT_EQ(letter->localZOrder(), HintLetter::revealedZOrder);
    EXPECT_EQ(letter->label()->textColor(), engine::Color4B::white());
    EXPECT_EQ(letter->label()->string(), std::string(1, "CAT"[revealed.y]));

    // Watching uses up 0.45 s of simulated time, so the checks below see the letter at that
    // moment.
    const std::vector<float> moved = stage.firstMoveTimes({letter->face()}, 0.45f);
    EXPECT_NEAR(moved[0], 0.3f, 0.015f);
    EXPECT_NEAR(letter->scaleX(), 1.2f, 0.05f); // at the peak of the pulse
    // By 0.75 s the pulse is over: the face rests in its slot, the scale is back to exactly 1 and
    // the sound has played once.
    stage.harness.step(0.3f);
    EXPECT_EQ(letter->face()->position(), Vec2(static_cast<float>(panel->getSlotSize() / 2), 0.0f));
    EXPECT_EQ(letter->scaleX(), 1.0f);
    EXPECT_EQ(stage.timesPlayed(landSound), 1);
    // The other slots stay hidden, their faces above the window.
    for (std::size_t k = 0; k < 3; ++k) {
        if (k != static_cast<std::size_t>(revealed.y)) {
            EXPECT_EQ(panel->getStrings()[0]->getL(k)->getString(), "");
        }
    }
}

TEST_F(HintPanelTest, AFoundWordRevealsEveryRowWithIt) {
    HintPanel* panel = makePanel({620, 190}, {"CAT", "DOG", "CAT"});
    panel->showFullString("CAT");
    EXPECT_EQ(panel->getStrings()[1]->getString(0), "");
    std::vector<engine::Node*> watched = faces(panel->getStrings()[0]);
    const std::vector<engine::Node*> second = faces(panel->getStrings()[2]);
    watched.insert(watched.end(), second.begin(), second.end());

    const std::vector<float> moved = stage.firstMoveTimes(watched, 1.2f);
    // The delays run on from the first CAT into the second, which starts at 0.8 s. They do not
    // begin again for each word, as they do when a saved game is loaded.
    const float expected[] = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(moved[i], expected[i], 0.015f) << "slot " << i;
    // Only the three letters of DOG are still hidden, so both rows of CAT were counted as shown.
    EXPECT_EQ(panel->getEmptyLetterCount(), 3);
    panel->showFullString("DOG");
    EXPECT_EQ(panel->getEmptyLetterCount(), 0);
}

TEST_F(HintPanelTest, ASavedGameRevealsHintedAndFoundLetters) {
    HintPanel* panel = makePanel({620, 190}, {"TREE", "SUN"});
    panel->loadSavedGame({"0120", "222"});
    const HintString* tree = panel->getStrings()[0];
    EXPECT_EQ(tree->getString(0), "");
    // Both 1 and 2 reveal a letter, so "0120" shows the R and the first E of TREE.
    EXPECT_EQ(tree->getString(1), "R");
    EXPECT_EQ(tree->getString(2), "E");
    EXPECT_EQ(tree->getString(3), "");
    EXPECT_EQ(panel->getEmptyLetterCount(), 2);

    // Only revealed slots are watched, R and E and then the whole of SUN, in the order of the
    // expected times below.
    std::vector<engine::Node*> watched = {tree->getL(1)->face(), tree->getL(2)->face()};
    const std::vector<engine::Node*> sun = faces(panel->getStrings()[1]);
    watched.insert(watched.end(), sun.begin(), sun.end());
    const std::vector<float> moved = stage.firstMoveTimes(watched, 0.8f);
    // Each word's delays start again at 0.2 s; hidden slots do not advance them.
    const float expected[] = {0.2f, 0.3f, 0.2f, 0.3f, 0.4f};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(moved[i], expected[i], 0.015f) << "slot " << i;
}

TEST_F(HintPanelTest, ASavedGameThatDoesNotFitRevealsWhatItCan) {
    HintPanel* panel = makePanel({620, 190}, {"CAT", "DOG"});
    tilecrest_test::LogCapture log;
    // The first state is too long, the second too short, the third has no word.
    panel->loadSavedGame({"22222", "1", "222"});
    // CAT takes the first three marks of "22222". DOG gets a mark for its D alone, so O and G make
    // up the two hidden letters counted below.
    EXPECT_EQ(panel->getStrings()[0]->getString(2), "T");
    EXPECT_EQ(panel->getStrings()[1]->getString(0), "D");
    EXPECT_EQ(panel->getEmptyLetterCount(), 2);
    EXPECT_TRUE(log.contains("extra ones are ignored"));
}

TEST_F(HintPanelTest, DestroyEmptiesThePanelForTheNextPuzzle) {
    HintPanel* panel = makePanel({620, 190}, {"CAT", "DOG"});
    // The panel itself survives and stays in the scene, and the same pointer is filled again
    // below.
    panel->destroy();
    EXPECT_TRUE(panel->getStrings().empty());
    EXPECT_TRUE(panel->getRows().empty());
    EXPECT_TRUE(panel->children().empty());
    EXPECT_EQ(panel->getEmptyLetterCount(), 0);
    BoardCell untouched(3, 3);
    EXPECT_FALSE(panel->showALetter(untouched));

    panel->make({"FISH"}, 40);
    EXPECT_EQ(panel->getStrings().size(), 1u);
    EXPECT_EQ(panel->children().size(), 1u);
}

} // namespace
