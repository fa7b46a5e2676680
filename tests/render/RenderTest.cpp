/*
 * Gives each render test a 200 x 200 screen, an empty scene and a fixture sheet in its own asset
 * folder, and fails the test if GL errors were logged during it.
 */
#include "RenderTest.h"

#include "FixtureSheet.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/AssetFiles.h"
#include "engine/render/GlError.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"

namespace engine {
// Lives in the colour's namespace, where GoogleTest looks it up to print values in failure
// messages.
void PrintTo(const Color4B& color, std::ostream* out) {
    *out << "rgba(" << int(color.r) << ", " << int(color.g) << ", " << int(color.b) << ", " << int(color.a)
         << ")";
}
} // namespace engine

namespace tilecrest_test {

RenderTest::RenderTest() : stage_({200.0f, 200.0f}) {
    stage_.director().setDesignResolution({200.0f, 200.0f});
    stage_.director().setContentScaleFactor(1.0f);
    scene_ = engine::Scene::create();
    // Held for the whole test and matched by the release() in the destructor.
    scene_->retain();
}

RenderTest::~RenderTest() {
    scene_->release();
    engine::AutoreleasePool::instance().drain();
    engine::SpriteFrameCache::instance().clear();
}

void RenderTest::SetUp() {
    // Comes first because renderer() below dereferences a pointer that is null without a context.
    ASSERT_TRUE(gl().ready());
    ASSERT_TRUE(writeFixtureSheet(assets_.path()));
    engine::AssetFiles::instance().setRoot(assets_.path());
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSheet("sheet.plist"));
    // Textures are cached by asset name; every test has a new asset folder.
    gl().renderer().textures().clear();
    errorsBefore_ = engine::GlError::errorCount();
}

void RenderTest::TearDown() {
    EXPECT_EQ(engine::GlError::errorCount(), errorsBefore_) << "GL errors were logged";
}

engine::FramePixels RenderTest::draw() {
    return gl().draw(*scene_);
}

} // namespace tilecrest_test
