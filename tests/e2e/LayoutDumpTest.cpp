#include "LayoutDump.h"

#include "support/StageHarness.h"

#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Node;
using tilecrest_test::StageHarness;

// A newline at the end of the text adds no empty last entry, because getline finds nothing after
// it.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        result.push_back(line);
    return result;
}

engine::Label* label(const std::string& text) {
    engine::Label* made = engine::Label::create(text, "fonts/GothamMedium.ttf", 30.0f);
    EXPECT_NE(made, nullptr) << "the font is not found";
    return made;
}

// A screen of a few nodes of each kind: what is drawn is listed in drawing order with its rect in the
// visible area and the frame around it; what is not drawn (hidden, see-through, clipped away) is left out.
TEST(LayoutDump, ListsWhatIsDrawnWithItsRectAndFrame) {
    StageHarness stage({640.0f, 1136.0f});
    engine::Scene* scene = engine::Scene::create();
    stage.run(scene);

    engine::ColorLayer* backdrop = engine::ColorLayer::create({10, 20, 30, 255}, 100, 50);
    backdrop->setPosition(10, 20);
    scene->addChild(backdrop);
    scene->addChild(engine::ColorLayer::create({0, 0, 0, 0}, 640, 1136)); // see-through: draws nothing

    Node* button = Node::create();
    button->setName("button");
    button->setContentSize({200, 100});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(300, 900);
    button->setLayoutFrame(Node::LayoutFrame::Capsule);
    scene->addChild(button);
    engine::Label* caption = label("Play");
    caption->setPosition(100, 50);
    button->addChild(caption);

    engine::Label* hidden = label("Hidden");
    hidden->setVisible(false);
    scene->addChild(hidden);
    engine::Label* faded = label("Faded");
    faded->setOpacity(0);
    scene->addChild(faded);

    engine::DrawNode* window = engine::DrawNode::create();
    window->setContentSize({50, 50});
    engine::ClippingNode* clip = engine::ClippingNode::create(window);
    clip->setPosition(0, 500);
    scene->addChild(clip);
    engine::DrawNode* dot = engine::DrawNode::create();
    dot->drawSolidCircle({40, 40}, 20, {1, 1, 1, 1}); // 20..60 square, cut to the 50 x 50 window
    clip->addChild(dot);
    engine::Label* clippedAway = label("Outside");
    clippedAway->setPosition(300, 300);
    clip->addChild(clippedAway);

    const std::vector<std::string> dump = lines(LayoutDump::json());
    ASSERT_EQ(dump.size(), 6u) << LayoutDump::json();
    EXPECT_EQ(dump[0], "{\"visible\": [640.00, 1136.00], \"nodes\": [");
    EXPECT_EQ(dump[1], "  {\"kind\": \"layer\", \"rect\": [10.00, 20.00, 100.00, 50.00], \"frame\": -1, "
                       "\"alpha\": 1.00},");
    EXPECT_EQ(dump[2], "  {\"kind\": \"node\", \"rect\": [200.00, 850.00, 200.00, 100.00], \"frame\": -1, "
                       "\"shape\": \"capsule\", \"name\": \"button\"},");
    // The label's rect is its ink: narrower than its box's line height, centred on its position.
    EXPECT_EQ(dump[3].rfind("  {\"kind\": \"label\", \"text\": \"Play\", \"rect\": [", 0), 0u) << dump[3];
    // In white, at its font's size (the button is not scaled), and not bold: what the contrast check reads.
    EXPECT_NE(
        dump[3].find("\"frame\": 1, \"color\": [255, 255, 255, 255], \"size\": 30.00, \"bold\": false}"),
        std::string::npos)
        << dump[3];
    const engine::Size box = caption->contentSize();
    float x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(dump[3].c_str() + dump[3].find('[') + 1, "%f, %f, %f, %f", &x, &y, &w, &h), 4);
    EXPECT_NEAR(x, 300.0f - box.width / 2, 0.01f);
    EXPECT_NEAR(w, box.width, 0.01f);
    EXPECT_GT(y, 900.0f - box.height / 2);
    EXPECT_LT(y + h, 900.0f + box.height / 2);
    EXPECT_GT(h, 15.0f) << "capitals of a 30-point font";
    EXPECT_EQ(dump[4], "  {\"kind\": \"shape\", \"rect\": [20.00, 520.00, 30.00, 30.00], \"frame\": -1}");
    EXPECT_EQ(dump[5], "]}");
}

} // namespace
