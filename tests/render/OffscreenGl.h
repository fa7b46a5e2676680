#pragma once

#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/render/FramePixels.h"

namespace engine {
class GlRenderer;
class Node;
} // namespace engine

namespace tilecrest_test {

// One offscreen GLES 2 context (SDL's offscreen driver, Mesa through EGL) for the whole test program,
// with a renderer on it. The frame is drawn with the director's screen model and read back.
class OffscreenGl {
public:
    // The shared context, made on first use; the test fails with SDL's reason when it cannot be made.
    static OffscreenGl& instance();

    engine::GlRenderer& renderer() { return *renderer_; }
    // Draws `root` as one frame of the director's frame size and reads it back.
    engine::FramePixels draw(engine::Node& root, engine::Color4B clearColor = engine::Color4B::black());
    // The same with another renderer on this context (one that keeps pictures of its own).
    static engine::FramePixels drawWith(engine::GlRenderer& renderer, engine::Node& root,
                                        engine::Color4B clearColor = engine::Color4B::black());
    bool ready() const { return renderer_ != nullptr; }

private:
    OffscreenGl();
    engine::GlRenderer* renderer_ = nullptr;
};

// True when two colours differ by at most `tolerance` in every channel.
bool near(engine::Color4B actual, engine::Color4B expected, int tolerance = 3);
// The largest difference of any channel between two frames of one size.
int largestDifference(const engine::FramePixels& left, const engine::FramePixels& right);

} // namespace tilecrest_test
