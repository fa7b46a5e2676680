#include "scenes/KeyboardPlay.h"

#include "game/SceneTest.h"

#include "board/DynamicGrid.h"
#include "panels/HintMenuPanel.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"

#include "engine/input/KeyPress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Code = engine::KeyPress::Code;

engine::KeyPress key(Code code, bool shift = false) {
    engine::KeyPress press;
    press.code = code;
    press.shift = shift;
    return press;
}

engine::KeyPress letter(char character) {
    engine::KeyPress press;
    press.code = Code::Character;
    press.character = character;
    return press;
}

class KeyboardPlayTest : public SceneTest {
protected:
    KeyboardPlay& play = KeyboardPlay::instance();

    std::vector<std::string> labels() {
        std::vector<std::string> found;
        for (const KeyboardPlay::Control& control : play.controls())
            found.push_back(control.label);
        return found;
    }
    std::string focusedLabel() {
        const std::optional<std::size_t> at = play.focused();
        return at ? play.controls()[*at].label : "";
    }
    void type(const std::string& letters) {
        for (char c : letters)
            EXPECT_TRUE(play.handle(letter(c))) << c;
    }
};

TEST_F(KeyboardPlayTest, TabAndArrowsWalkTheHomeButtonsFromPlayLevelAndReturnPressesOne) {
    show<HomeScene>(HomeScene::createScene());
    stage.step(2.5f);
    // The wide buttons from the top, then the corner icons (the daily board's button among the wide
    // ones when there is one).
    const std::vector<std::string> home = labels();
    ASSERT_GE(home.size(), 4u);
    EXPECT_EQ(home[0], "PLAY LEVEL");
    EXPECT_EQ(home[1], "CUSTOM BOARD");
    EXPECT_EQ(home[home.size() - 2], "Store");
    EXPECT_EQ(home.back(), "Settings");

    EXPECT_TRUE(play.handle(key(Code::Tab)));
    EXPECT_EQ(focusedLabel(), "PLAY LEVEL");
    play.handle(key(Code::Tab));
    play.handle(key(Code::Down));
    EXPECT_EQ(focusedLabel(), home[2]);
    play.handle(key(Code::Tab, true));
    play.handle(key(Code::Up));
    play.handle(key(Code::Left));
    EXPECT_EQ(focusedLabel(), "Settings") << "wraps round";

    // Settings opens: its panel is the screen on top, and Escape is left to the back key.
    EXPECT_TRUE(play.handle(key(Code::Space)));
    stage.step(0.5f);
    EXPECT_EQ(labels().front(), "Close settings");
    EXPECT_FALSE(play.handle(key(Code::Escape)));
    stage.pressBack();
    stage.step(0.5f);
    EXPECT_EQ(labels().front(), "PLAY LEVEL");

    // The press that opened it left no focus behind: back home, Return presses the main action again.
    EXPECT_EQ(focusedLabel(), "");
    EXPECT_TRUE(play.handle(key(Code::Return)));
    EXPECT_NE(nextLayer<GameScene>(), nullptr);
}

TEST_F(KeyboardPlayTest, TypedLettersTraceTheHiddenWordAndReturnJudgesIt) {
    saveData().currentLevelIndex.asInt(0);
    saveData().showHelp.asFalse();
    show<GameScene>(GameScene::createScene());
    stage.step(1.0f);
    auto* grid = find<DynamicGrid>("grid");

    // With nothing typed, Return presses nothing (not the back icon) and Escape is the back key.
    EXPECT_FALSE(play.handle(key(Code::Return)));
    EXPECT_FALSE(play.handle(key(Code::Escape)));
    // A letter no free tile carries is refused.
    EXPECT_FALSE(play.handle(letter('Z')));

    type("PI");
    EXPECT_FALSE(play.handle(letter('X'))) << "no X on the board";
    EXPECT_EQ(grid->getCurrentWord(), "PI");
    EXPECT_TRUE(play.handle(key(Code::Backspace)));
    EXPECT_EQ(grid->getCurrentWord(), "P");
    EXPECT_TRUE(play.handle(key(Code::Escape)));
    EXPECT_EQ(grid->getCurrentWord(), "");
    EXPECT_FALSE(grid->isTracing());

    type("PIG");
    EXPECT_EQ(grid->tracedCells(), LevelJSON::getInstance()->getCoord(0)[1]);
    EXPECT_TRUE(play.handle(key(Code::Return)));
    EXPECT_EQ(saveData().savedLevelGame.asString(), "000,222,000");
    EXPECT_EQ(bridge->announcements.back(), "PIG found.");

    EXPECT_TRUE(play.handle(letter('?')));
    stage.step(0.5f);
    EXPECT_TRUE(find<HintMenuPanel>("hintMenuPanel")->isOpen());
    // Letters go to no board behind an open panel.
    EXPECT_FALSE(play.handle(letter('C')));
}

} // namespace
