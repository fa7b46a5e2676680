// The board frame: 36 clipped tiles, each with a letter label, plus 20 other sprites, on the HD art.
// Prints the draw calls per frame (counter "draw_calls") and the time per frame, for the CPU side
// (building and submitting the batches) and for the whole frame (Mesa's rasteriser finishing it).
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/AssetFiles.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr const char* kFont = "fonts/GothamMedium.ttf";

// The offscreen GL context, the renderer and the scene, made once.
struct Stage {
    // Null means the setup failed and `error` says why. Each benchmark checks this before it
    // touches the scene.
    std::unique_ptr<engine::GlRenderer> renderer;
    engine::Scene* scene = nullptr;
    std::string error;

    // Built on the first call and then shared by the benchmarks in this process, so labels
    // rasterised by one are still cached for the next unless the atlas is cleared.
    static Stage& instance() {
        static Stage stage;
        return stage;
    }

private:
    Stage() {
        // SDL chooses its video driver inside SDL_Init, so the hint has to be set first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        // GL attributes only affect windows and contexts created after them. The stencil bits are
        // there for the clipping nodes.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_Window* window =
            SDL_CreateWindow("render bench", 0, 0, 640, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window || !SDL_GL_CreateContext(window)) {
            error = SDL_GetError();
            return;
        }
        // Needs a current GL context, which SDL_GL_CreateContext has just made current on this
        // thread.
        renderer = engine::GlRenderer::create(error);
        if (!renderer)
            return;

        engine::Director& director = engine::Director::instance();
        director.setFrameSize({640.0f, 960.0f});
        director.setDesignResolution({640.0f, 960.0f});
        director.setContentScaleFactor(1024.0f / 960.0f);
        if (!engine::SpriteFrameCache::instance().addSheet("res/HD/sprite.plist")) {
            error = "no HD sprite sheet under " + engine::AssetFiles::instance().root().string();
            // Drops the working renderer too, so that a null renderer remains the one sign of
            // failure the benchmarks have to test.
            renderer.reset();
            return;
        }
        scene = engine::Scene::create();
        // create() leaves the scene to the autorelease pool, so without this retain the drain()
        // below would destroy it. The nodes added in buildBoard() are kept alive by their parents.
        scene->retain();
        // Comes after the scale factor and the sheet are set, because it looks frames up by name
        // and derives scales from their contentSize().
        buildBoard();
        // The benchmarks draw without Director::runFrame(), so the pool is emptied here by hand
        // once the tree is complete.
        engine::AutoreleasePool::instance().drain();
    }

    void buildBoard() {
        const float side = 90.0f;
        const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        for (int index = 0; index < 36; ++index) {
            engine::ColorLayer* tile = engine::ColorLayer::create({0, 0, 0, 0}, side, side);
            // Six columns of 90 points starting at 50 span 50 to 590, centred in the 640 width;
            // the rows span 200 to 740. Index 8 is column 2, row 1, at (230, 290).
            tile->setPosition(50.0f + static_cast<float>(index % 6) * side,
                              200.0f + static_cast<float>(index / 6) * side);
            engine::Sprite* stencil = engine::Sprite::createWithFrame("tile_icon.png");
            // Makes the icon 85% of the cell, 76.5 points wide whatever the art's own size; a
            // frame 153 points wide would get a scale of 0.5.
            const float iconScale = side * 0.85f / stencil->contentSize().width;
            stencil->setScale(iconScale);
            // The stencil is a second sprite of the icon's own frame at the same scale, so the
            // clip follows the icon's outline. A sprite cannot serve as both, since the icon sits
            // inside the clipped content.
            engine::ClippingNode* window = engine::ClippingNode::create(stencil);
            window->setAlphaThreshold(0.5f);
            window->setPosition(side / 2, side / 2);
            // Has no shapes of its own; it only groups the icon and the letter under the clipping
            // node.
            engine::DrawNode* face = engine::DrawNode::create();
            engine::Sprite* icon = engine::Sprite::createWithFrame("tile_icon.png");
            icon->setScale(iconScale);
            icon->setColor({255, 198, 0});
            face->addChild(icon);
            // The letters wrap after Z, so tiles 26 to 35 repeat A to J.
            engine::Label* letter =
                engine::Label::create(std::string(1, letters[index % 26]), kFont, side / 2, {side, side},
                                      engine::HorizontalAlignment::Center, engine::VerticalAlignment::Center);
            letter->setTextColor({0, 0, 0, 229});
            face->addChild(letter);
            window->addChild(face);
            tile->addChild(window);
            engine::Sprite* overlay = engine::Sprite::createWithFrame("tile_overlay.png");
            overlay->setScale(side / overlay->contentSize().width);
            overlay->setPosition(side / 2, side / 2);
            // Added to the tile, not to the clipping node, so the overlay is not cut by the
            // stencil and needs its own centring.
            tile->addChild(overlay);
            scene->addChild(tile);
        }
        const char* icons[] = {"back_icon.png", "settings_icon.png", "store_icon.png", "round_star.png"};
        // Runs from x = 40 to 610 at a height outside the board's rows. Neighbours use different
        // frames, each of the four appearing five times.
        for (int index = 0; index < 20; ++index) {
            engine::Sprite* sprite = engine::Sprite::createWithFrame(icons[index % 4]);
            sprite->setPosition(40.0f + static_cast<float>(index) * 30.0f, 880.0f);
            scene->addChild(sprite);
        }
    }
};

// Visits the scene directly instead of running a director frame, so no timers or actions advance
// and every call draws the same picture.
void drawOneFrame(Stage& stage) {
    stage.renderer->beginFrame(engine::Director::instance());
    stage.scene->visit(*stage.renderer, engine::Transform::identity());
    stage.renderer->endFrame();
}

// Building and submitting the frame: what the game's thread pays.
void BoardFrameSubmit(benchmark::State& state) {
    Stage& stage = Stage::instance();
    if (!stage.renderer) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    drawOneFrame(stage); // rasterise the labels once, as the game's first frame does
    // Waits out the warm-up frame, so none of its rendering is left to run inside the timed loop.
    glFinish();
    for (auto _ : state) {
        drawOneFrame(stage);
        // Hands the commands over without waiting for them to finish, which keeps completion out
        // of this figure.
        glFlush();
    }
    glFinish();
    state.counters["draw_calls"] = stage.renderer->drawCallsLastFrame();
}
BENCHMARK(BoardFrameSubmit)->Unit(benchmark::kMicrosecond);

// The whole frame until the GPU (here Mesa's software rasteriser) is done with it.
void BoardFrameComplete(benchmark::State& state) {
    Stage& stage = Stage::instance();
    if (!stage.renderer) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    for (auto _ : state) {
        drawOneFrame(stage);
        glFinish();
    }
    state.counters["draw_calls"] = stage.renderer->drawCallsLastFrame();
}
// Wall-clock time, because a software rasteriser may work on other threads, whose time the calling
// thread's CPU clock would miss.
BENCHMARK(BoardFrameComplete)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A frame where every label is rasterised again (all text changed): the worst case of the label cache.
void BoardFrameWithNewText(benchmark::State& state) {
    Stage& stage = Stage::instance();
    if (!stage.renderer) {
        state.SkipWithError(stage.error.c_str());
        return;
    }
    for (auto _ : state) {
        // Inside the timed loop on purpose: emptying the atlas before each frame makes all 36
        // letters miss the cache every time, not just in the first iteration.
        stage.renderer->labelAtlas().clear();
        drawOneFrame(stage);
        glFinish();
    }
    state.counters["draw_calls"] = stage.renderer->drawCallsLastFrame();
}
BENCHMARK(BoardFrameWithNewText)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
