#pragma once

#include "OffscreenGl.h"

#include "support/StageHarness.h"
#include "support/TemporaryDirectory.h"
#include "support/TestEnvironment.h"

#include "engine/core/Color.h"
#include "engine/render/FramePixels.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
class Scene;
// Readable colours in failure messages.
void PrintTo(const Color4B& color, std::ostream* out);
} // namespace engine

namespace tilecrest_test {

inline constexpr engine::Color4B kBlack{0, 0, 0, 255};
inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kGreen{0, 255, 0, 255};
inline constexpr engine::Color4B kBlue{0, 0, 255, 255};

// A 200 x 200 design area drawn on a 200 x 200 frame: one pixel per point, so design (x, y) is the
// pixel x from the left, y from the bottom. The asset root is a temporary folder holding the fixture
// sheet (FixtureSheet.h), loaded into the sprite-frame cache. Every test must end without a GL error.
class RenderTest : public ::testing::Test {
protected:
    RenderTest();
    ~RenderTest() override;
    void SetUp() override;
    void TearDown() override;

    static OffscreenGl& gl() { return OffscreenGl::instance(); }
    engine::FramePixels draw();
    // The pixel at design point (x, y) of a 1:1 frame.
    static engine::Color4B at(const engine::FramePixels& frame, int x, int y) {
        return frame.at(x, frame.height() - 1 - y);
    }

    StageHarness stage_;
    TemporaryDirectory assets_;
    engine::Scene* scene_ = nullptr;
    int errorsBefore_ = 0;
};

} // namespace tilecrest_test
