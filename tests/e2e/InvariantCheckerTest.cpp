/*
 * Checks that InvariantChecker fails a frame when a press lands on a widget the player could not
 * have seen, and that the message names the widget and the cause. The scene is a button inside a
 * holder, with a panel added after the holder. Each case puts the scene back, makes one change,
 * reports a press through checkPress() and reads the verdict from checkFrame().
 */
#include "InvariantChecker.h"

#include "panels/OverlayPanel.h"
#include "state/SaveData.h"

#include "support/StageHarness.h"

#include "engine/director/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A panel with nothing on it, shown or hidden by the test.
class EmptyPanel : public OverlayPanel {
public:
    static EmptyPanel* create() { return engine::initOrRelease(new EmptyPanel(), &EmptyPanel::initPanel); }
    void open() override {}

private:
    // Spans the same 640 x 960 as the holder with a colour of zero alpha, so a press below it must
    // count as covered even though the colour paints nothing.
    bool initPanel() { return initWithColor(engine::Color4B{0, 0, 0, 0}, 640.0f, 960.0f); }
    bool onTouchBegan(const engine::Touch&) override { return true; }
    void onTouchMoved(const engine::Touch&) override {}
    void onTouchEnded(const engine::Touch&) override {}
};

TEST(InvariantChecker, APressOnSomethingNotOnShowFailsTheFrame) {
    tilecrest_test::StageHarness stage;
    engine::Director::instance().eventDispatcher().setTouchesEnabled(true);
    engine::Scene* scene = engine::Scene::create();
    engine::ColorLayer* holder = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 0}, 640.0f, 960.0f);
    holder->setName("holder");
    engine::ColorLayer* button = engine::ColorLayer::create(engine::Color4B{255, 0, 0, 255}, 100.0f, 50.0f);
    button->setName("button");
    EmptyPanel* panel = EmptyPanel::create();
    panel->setName("panel");
    scene->addChild(holder);
    holder->addChild(button);
    scene->addChild(panel);
    stage.run(scene);

    struct Case {
        const char* what;
        std::function<void()> change;
        std::string failure; // "" when the press is fine
    };
    // The scale case zeroes one axis of the parent, which is enough to fail the button and must
    // blame "holder" by name.
    const Case cases[] = {
        {"on show", [] {}, ""},
        {"hidden", [&] { button->setVisible(false); },
         "a press landed on \"button\", which is not drawn: it is hidden"},
        {"scaled to nothing", [&] { holder->setScale(0.0f, 1.0f); },
         "a press landed on \"button\", which is not drawn: \"holder\" around it is scaled to nothing"},
        {"transparent", [&] { button->setOpacity(0); },
         "a press landed on \"button\", which is fully transparent"},
        {"under a panel", [&] { panel->setVisible(true); },
         "a press landed on \"button\", which lies under \"panel\""},
    };
    for (const Case& c : cases) {
        // Undoes the change of the case before, so each one is tested alone.
        button->setVisible(true);
        button->setOpacity(255);
        holder->setScale(1.0f);
        panel->setVisible(false);
        c.change();
        InvariantChecker checker;
        std::string failure;
        // The change by itself must not fail the frame; only the press on the button does.
        EXPECT_TRUE(checker.checkFrame(failure)) << c.what << ": " << failure;
        checker.checkPress(*button);
        EXPECT_EQ(checker.checkFrame(failure), c.failure.empty()) << c.what;
        // For a press that is fine the text is not compared, as both sides become empty.
        EXPECT_EQ(c.failure.empty() ? "" : failure, c.failure) << c.what;
    }

    // A press on the panel's own widgets is not covered by the panel.
    panel->setVisible(true);
    engine::ColorLayer* panelButton =
        engine::ColorLayer::create(engine::Color4B{0, 0, 255, 255}, 10.0f, 10.0f);
    panel->addChild(panelButton);
    InvariantChecker checker;
    checker.checkPress(*panelButton);
    std::string failure;
    EXPECT_TRUE(checker.checkFrame(failure)) << failure;
}

} // namespace
