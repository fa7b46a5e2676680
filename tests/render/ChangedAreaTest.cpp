#include "RenderTest.h"

#include "engine/director/Director.h"
#include "engine/render/GlRenderTarget.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::ColorLayer;
using engine::GlRenderer;
using engine::Node;
using engine::Rect;
using engine::Sprite;
using tilecrest_test::largestDifference;
using tilecrest_test::RenderTest;

// A scene as the game's: a backdrop, a clipped sprite, a stencil-buffer window, a half-transparent
// sprite, and a sprite that moves; with `kept`, everything but the mover kept as a picture; without
// `backdrop`, the frame's black shows between them.
struct Parts {
    Node* field = nullptr;
    Sprite* glass = nullptr;
    Sprite* mover = nullptr;
};

Parts makeParts(engine::Scene& scene, bool kept, bool backdrop = true) {
    Parts parts;
    parts.field = Node::create();
    parts.field->setKeptAsPicture(kept);
    if (backdrop)
        parts.field->addChild(ColorLayer::create({40, 90, 140, 255}, 200.0f, 200.0f));
    Sprite* stencil = Sprite::createWithFrame("disc.png");
    stencil->setScale(2.0f);
    engine::ClippingNode* window = engine::ClippingNode::create(stencil);
    window->setAlphaThreshold(0.5f);
    window->setPosition(60, 60);
    Sprite* clipped = Sprite::createWithFrame("halves.png");
    clipped->setScale(4.0f);
    window->addChild(clipped);
    parts.field->addChild(window);
    engine::DrawNode* shape = engine::DrawNode::create();
    shape->drawSolidCircle({0.0f, 0.0f}, 30.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    engine::ClippingNode* shaped = engine::ClippingNode::create(shape);
    shaped->setPosition(100, 150);
    Sprite* inShape = Sprite::createWithFrame("halves.png");
    inShape->setScale(6.0f);
    shaped->addChild(inShape);
    parts.field->addChild(shaped);
    parts.glass = Sprite::createWithFrame("plain.png");
    parts.glass->setScale(5.0f);
    parts.glass->setPosition(140, 60);
    parts.glass->setOpacity(120);
    parts.field->addChild(parts.glass);
    scene.addChild(parts.field);
    parts.mover = Sprite::createWithFrame("halves.png");
    parts.mover->setScale(3.0f);
    parts.mover->setPosition(20, 100);
    scene.addChild(parts.mover);
    return parts;
}

float pixelsIn(const std::vector<Rect>& areas) {
    float pixels = 0.0f;
    for (const Rect& area : areas)
        pixels += area.size.width * area.size.height;
    return pixels;
}

// Four pixels a point: a frame large enough for changes far apart to be drawn apart.
constexpr int kFramePixels = 800;

class ChangedAreaTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        stage_.director().setFrameSize({kFramePixels, kFramePixels});
        stage_.run(scene_);
        startRenderer();
    }
    // A new renderer, knowing nothing of the framebuffers, and new framebuffers.
    void startRenderer() {
        std::string error;
        renderer_ = GlRenderer::create(error);
        ASSERT_TRUE(renderer_) << error;
        wholeRenderer_ = GlRenderer::create(error);
        ASSERT_TRUE(wholeRenderer_) << error;
        for (auto& buffer : buffers_) {
            buffer = engine::GlRenderTarget::create(kFramePixels, kFramePixels, error);
            ASSERT_TRUE(buffer) << error;
        }
        stage_.director().setRenderer(renderer_.get());
    }
    void TearDown() override {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        stage_.director().setRenderer(nullptr);
        RenderTest::TearDown();
    }

    // One frame drawn only where it changed into `buffer` (a swap chain's buffer of that age), read back.
    engine::FramePixels renderInto(int buffer, int age) {
        glBindFramebuffer(GL_FRAMEBUFFER, buffers_[static_cast<std::size_t>(buffer)]->framebuffer());
        renderer_->setFramebufferAge(age);
        stage_.director().drawScene();
        engine::FramePixels pixels = engine::FramePixels::read(kFramePixels, kFramePixels);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixels;
    }
    // The same frame drawn whole by a renderer of its own, keeping no picture.
    engine::FramePixels drawnWhole() {
        const bool kept = parts_.field->isKeptAsPicture();
        parts_.field->setKeptAsPicture(false);
        engine::FramePixels pixels = gl().drawWith(*wholeRenderer_, *scene_);
        parts_.field->setKeptAsPicture(kept);
        return pixels;
    }

    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<GlRenderer> wholeRenderer_;
    std::unique_ptr<engine::GlRenderTarget> buffers_[2];
    Parts parts_;
};

struct Step {
    const char* what;
    std::function<void(Parts&)> change;
};

const std::vector<Step>& steps() {
    static const std::vector<Step> list = {
        {"the mover moved", [](Parts& s) { s.mover->setPosition(24, 100); }},
        {"the mover moved over the glass", [](Parts& s) { s.mover->setPosition(130, 70); }},
        {"nothing", [](Parts&) {}},
        {"the glass and the mover, far apart",
         [](Parts& s) {
             s.glass->setOpacity(200);
             s.mover->setPosition(20, 180);
         }},
        {"a patch under the mover",
         [](Parts& s) {
             ColorLayer* patch = ColorLayer::create({255, 255, 0, 200}, 12.0f, 9.0f);
             patch->setPosition(10.5f, 170.25f);
             s.field->addChild(patch);
         }},
        {"an opaque card over the glass",
         [](Parts& s) {
             ColorLayer* card = ColorLayer::create({200, 40, 40, 255}, 100.0f, 100.0f);
             card->setPosition(95.0f, 15.0f);
             s.field->addChild(card);
         }},
        // The glass's change lies wholly under the card, the mover's across its edge.
        {"the glass under the card, the mover at its edge",
         [](Parts& s) {
             s.glass->setOpacity(90);
             s.mover->setPosition(110, 50);
         }},
        {"the mover hidden", [](Parts& s) { s.mover->setVisible(false); }},
        {"the mover back", [](Parts& s) { s.mover->setVisible(true); }},
    };
    return list;
}

// Frame after frame, what is drawn only where it changed is, pixel for pixel, the frame drawn whole:
// into a framebuffer that keeps its pixels (age 1) and into a swap chain of two (age 2), with the
// still part drawn as usual and kept as a picture, over a backdrop and over the frame's black.
TEST_F(ChangedAreaTest, AFrameDrawnWhereItChangedIsTheFrameDrawnWhole) {
    struct Case {
        const char* what;
        int buffers;
        bool kept;
        bool backdrop = true;
    };
    const Case cases[] = {{"one buffer", 1, false},
                          {"one buffer, kept", 1, true},
                          {"two buffers", 2, false},
                          {"two buffers, kept", 2, true},
                          {"one buffer, no backdrop", 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startRenderer();
        scene_->removeAllChildren();
        parts_ = makeParts(*scene_, c.kept, c.backdrop);
        // Frame n goes to buffer n % buffers, which it finds as it was `buffers` frames before, or new.
        int frame = 0;
        const auto next = [&] {
            const int age = frame < c.buffers ? 0 : c.buffers;
            return renderInto(frame++ % c.buffers, age);
        };
        // Drawn whole until the renderer knows what each buffer lacks.
        for (int warmUp = 0; warmUp < 2 * c.buffers; ++warmUp)
            next();
        for (int round = 0; round < 3; ++round) {
            for (const Step& step : steps()) {
                SCOPED_TRACE(step.what);
                step.change(parts_);
                const engine::FramePixels drawn = next();
                EXPECT_EQ(largestDifference(drawn, drawnWhole()), 0);
                EXPECT_FALSE(renderer_->lastFrameWasWhole());
                EXPECT_LT(pixelsIn(renderer_->changedLastFrame()), 0.5f * kFramePixels * kFramePixels);
            }
        }
    }
}

TEST_F(ChangedAreaTest, OnlyTheChangeIsDrawnAndAnUnknownOrResetFramebufferIsDrawnWhole) {
    parts_ = makeParts(*scene_, false);
    renderInto(0, 1);
    EXPECT_TRUE(renderer_->lastFrameWasWhole()) << "nothing known of the framebuffer yet";
    EXPECT_EQ(renderer_->changedLastFrame(), (std::vector<Rect>{Rect(0, 0, kFramePixels, kFramePixels)}));

    renderInto(0, 1);
    EXPECT_FALSE(renderer_->lastFrameWasWhole());
    EXPECT_TRUE(renderer_->changedLastFrame().empty()) << "nothing changed, nothing drawn";

    // The mover's old and new place, and nothing else.
    const engine::Rect before = parts_.mover->boundingBox();
    parts_.mover->setPosition(26, 100);
    renderInto(0, 1);
    const engine::Rect after = parts_.mover->boundingBox();
    ASSERT_FALSE(renderer_->changedLastFrame().empty());
    // Four pixels a point, and a pixel around for the edges' rounding.
    const Rect moved(4.0f * std::min(before.minX(), after.minX()) - 1.0f, 4.0f * before.minY() - 1.0f,
                     4.0f * (std::max(before.maxX(), after.maxX()) - std::min(before.minX(), after.minX())) +
                         2.0f,
                     4.0f * before.size.height + 2.0f);
    for (const Rect& area : renderer_->changedLastFrame()) {
        EXPECT_GE(area.minX(), moved.minX());
        EXPECT_LE(area.maxX(), moved.maxX());
        EXPECT_GE(area.minY(), moved.minY());
        EXPECT_LE(area.maxY(), moved.maxY());
    }

    // A swap chain older than the changes remembered, a redraw asked for, no age: drawn whole.
    renderInto(0, static_cast<int>(GlRenderer::kRememberedChanges) + 2);
    EXPECT_TRUE(renderer_->lastFrameWasWhole());
    stage_.director().requestRedraw();
    renderInto(0, 1);
    EXPECT_TRUE(renderer_->lastFrameWasWhole());
    renderInto(0, 0);
    EXPECT_TRUE(renderer_->lastFrameWasWhole());
}

} // namespace

// On a frame wider than the visible area, a change drawn only where it happened carries on into the
// bars beside the area when it reaches the area's edge, and is presented there too; a change inside
// leaves the bars alone.
TEST_F(ChangedAreaTest, TheBarsFollowAChangeAtTheVisibleAreasEdge) {
    // 200 pixels of bar at each side of the 800 x 800 visible area.
    constexpr int kWide = kFramePixels + 400;
    stage_.director().setFrameSize({kWide, kFramePixels});
    std::string error;
    const auto buffer = engine::GlRenderTarget::create(kWide, kFramePixels, error);
    ASSERT_TRUE(buffer) << error;
    const engine::Color4B background{121, 70, 90, 255};
    scene_->removeAllChildren();
    scene_->addChild(ColorLayer::create(background, 200.0f, 200.0f));
    const auto patchAt = [&](float x) {
        ColorLayer* patch = ColorLayer::create(background, 10.0f, 10.0f);
        patch->setPosition(x, 50.0f);
        scene_->addChild(patch);
        return patch;
    };
    ColorLayer* left = patchAt(0.0f);
    ColorLayer* inside = patchAt(100.0f);
    ColorLayer* right = patchAt(190.0f);
    const auto render = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, buffer->framebuffer());
        renderer_->setFramebufferAge(1);
        stage_.director().drawScene();
        engine::FramePixels pixels = engine::FramePixels::read(kWide, kFramePixels);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixels;
    };
    const auto touchesBars = [&] {
        return std::any_of(renderer_->changedLastFrame().begin(), renderer_->changedLastFrame().end(),
                           [](const Rect& area) { return area.minX() < 200.0f || area.maxX() > 1000.0f; });
    };
    // What a frame drawn by area says it will draw in, before it draws; nothing for a whole frame.
    std::vector<std::vector<Rect>> told;
    renderer_->setBeforeDrawingAreas([&told](const std::vector<Rect>& drawn) { told.push_back(drawn); });
    // The patches cover frame rows 200 to 239 from the bottom: 560 to 599 from the top.
    constexpr int kPatchRow = 580;
    constexpr int kOtherRow = 300;
    for (int warmUp = 0; warmUp < 2; ++warmUp)
        render();
    EXPECT_EQ(render().at(0, kPatchRow), background) << "a whole frame fills the bars";
    EXPECT_TRUE(told.empty());

    inside->setColor({0, 200, 0});
    engine::FramePixels frame = render();
    EXPECT_FALSE(renderer_->lastFrameWasWhole());
    EXPECT_FALSE(touchesBars());
    EXPECT_EQ(frame.at(0, kPatchRow), background);
    EXPECT_EQ(told, std::vector<std::vector<Rect>>{renderer_->changedLastFrame()});

    left->setColor({250, 250, 0});
    right->setColor({0, 0, 250});
    frame = render();
    EXPECT_FALSE(renderer_->lastFrameWasWhole());
    EXPECT_TRUE(touchesBars());
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told.back(), renderer_->changedLastFrame()) << "the bars are told too";
    for (const int x : {0, 199}) {
        EXPECT_EQ(frame.at(x, kPatchRow), (engine::Color4B{250, 250, 0, 255})) << x;
        EXPECT_EQ(frame.at(x, kOtherRow), background) << x;
    }
    for (const int x : {1000, kWide - 1}) {
        EXPECT_EQ(frame.at(x, kPatchRow), (engine::Color4B{0, 0, 250, 255})) << x;
        EXPECT_EQ(frame.at(x, kOtherRow), background) << x;
    }
}
