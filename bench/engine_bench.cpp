// Frame cost of the engine core: one frame of a scene full of animated nodes, and routing one touch
// through many listeners. Figures only; nothing here asserts a time.
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

using engine::Director;
using engine::EventDispatcher;
using engine::Vec2;

// Takes the draw calls and does nothing with them, so the frame's traversal is measured on its own.
class CountingRenderer : public engine::Renderer {
public:
    void drawColorLayer(const engine::ColorLayer&, const engine::Transform&) override { ++calls; }
    void drawSprite(const engine::Sprite&, const engine::Transform&) override { ++calls; }
    void drawLabel(const engine::Label&, const engine::Transform&) override { ++calls; }
    void drawShapes(const engine::DrawNode&, const engine::Transform&) override { ++calls; }
    // Entering and leaving a clipping node count separately, so one such node would add two calls
    // besides those of its children.
    void beginClipping(const engine::ClippingNode&, const engine::Transform&) override { ++calls; }
    void endClipping(const engine::ClippingNode&) override { ++calls; }
    // Counts up over the renderer's whole life and is not cleared between frames, so readers have
    // to divide by the number of frames.
    long calls = 0;
};

// Builds the whole scene before the timed loop, so an iteration costs one runFrame(): stepping two
// endless actions per tile and walking the tree into a renderer that only counts.
void FrameOfAnimatedNodes(benchmark::State& state) {
    Director& director = Director::instance();
    director.reset();
    // The director is given this local's address, so it has to outlive every frame run below.
    CountingRenderer renderer;
    director.setRenderer(&renderer);
    engine::Scene* scene = engine::Scene::create();
    const int count = static_cast<int>(state.range(0));
    // Ten rows of tiles, like a board: each tile bobs and pulses for ever.
    for (int i = 0; i < count; ++i) {
        auto* tile = engine::ColorLayer::create({200, 100, 50, 255}, 40, 40);
        // A hundred tiles to a row: i = 250 lands in column 50 of row 2, at (300, 180). Tiles are
        // 40 wide but only 6 apart, so neighbours overlap.
        const Vec2 home(static_cast<float>(i % 100) * 6.0f, static_cast<float>(i / 100) * 90.0f);
        tile->setPosition(home);
        auto* dot = engine::DrawNode::create();
        dot->drawSolidCircle({20, 20}, 10, {1, 1, 1, 1});
        tile->addChild(dot);
        scene->addChild(tile, i % 7);
        // Both targets are absolute and the second is `home`, so each one-second round ends where
        // it began and the tile never drifts.
        tile->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveTo::create(0.5f, home + Vec2(0, 20)), engine::MoveTo::create(0.5f, home)})));
        // Runs alongside the move with a 0.6 second round against its 1 second, so the two line up
        // again only every 3 seconds.
        tile->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(0.3f, 1.2f), engine::ScaleTo::create(0.3f, 1.0f)})));
    }
    director.runWithScene(scene);
    // The step is fixed, not measured, so each iteration advances the animation equally however
    // fast the machine is.
    for (auto _ : state)
        director.runFrame(1.0f / 60.0f);
    state.counters["draw calls per frame"] =
        benchmark::Counter(static_cast<double>(renderer.calls) / static_cast<double>(state.iterations()));
    director.reset();
}
BENCHMARK(FrameOfAnimatedNodes)->Arg(1000)->Unit(benchmark::kMicrosecond);

void TouchThroughListeners(benchmark::State& state) {
    Director& director = Director::instance();
    director.reset();
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    EventDispatcher& dispatcher = director.eventDispatcher();
    const int count = static_cast<int>(state.range(0));
    // The listeners' lambdas hold a reference to this local, so no touch may be dispatched to them
    // once the function has returned.
    int claims = 0;
    // Half bound to nodes of the scene, half at fixed priorities; none swallows, one in ten claims.
    for (int i = 0; i < count; ++i) {
        engine::TouchListener* listener = engine::TouchListener::create();
        // Multiples of ten are even, so every claiming listener is bound to a node: one of 2
        // listeners, two of 20, twenty of 200.
        const bool claiming = i % 10 == 0;
        listener->onTouchBegan = [claiming, &claims](const engine::Touch&) {
            claims += claiming ? 1 : 0;
            return claiming;
        };
        listener->onTouchMoved = [](const engine::Touch& touch) { benchmark::DoNotOptimize(touch.location); };
        listener->onTouchEnded = [](const engine::Touch& touch) { benchmark::DoNotOptimize(touch.location); };
        if (i % 2 == 0) {
            engine::Node* node = engine::Node::create();
            scene->addChild(node, i % 5);
            dispatcher.addTouchListener(listener, node);
        } else {
            // Only odd i arrives here, so the priorities are the even numbers 2 to 40 and never
            // zero; i = 1 and i = 41 both get 2.
            dispatcher.addTouchListener(listener, 1 + i % 40);
        }
    }
    // An iteration is one complete gesture under touch id 0. Ending it each time lets the next
    // Began start afresh, and the reported time covers all three dispatches.
    for (auto _ : state) {
        dispatcher.dispatchTouch(EventDispatcher::TouchPhase::Began, 0, {100, 100});
        dispatcher.dispatchTouch(EventDispatcher::TouchPhase::Moved, 0, {110, 105});
        dispatcher.dispatchTouch(EventDispatcher::TouchPhase::Ended, 0, {120, 110});
    }
    benchmark::DoNotOptimize(claims);
    director.reset();
}
BENCHMARK(TouchThroughListeners)->Arg(2)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
