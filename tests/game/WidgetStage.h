#pragma once

#include "support/StageHarness.h"

#include "engine/core/Rect.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tilecrest_test {

// A running 640 x 960 stage with the game's HD sprite sheet loaded, for the widget tests, and a few
// ways to look inside a widget.
class WidgetStage {
public:
    WidgetStage() {
        engine::SpriteFrameCache::instance().clear();
        engine::SpriteFrameCache::instance().addSheet("res/HD/sprite.plist");
        scene = engine::Scene::create();
        harness.run(scene);
    }
    ~WidgetStage() { engine::SpriteFrameCache::instance().clear(); }
    WidgetStage(const WidgetStage&) = delete;
    WidgetStage& operator=(const WidgetStage&) = delete;

    // The direct children of `node` of type T, in the order they were added.
    template <typename T> static std::vector<T*> childrenOf(const engine::Node* node) {
        std::vector<T*> found;
        for (engine::Node* child : node->children()) {
            if (auto* typed = dynamic_cast<T*>(child))
                found.push_back(typed);
        }
        return found;
    }

    // The one shape a face node holds, which must be a solid circle.
    static engine::DrawNode::Circle onlyCircle(const engine::DrawNode* face) {
        EXPECT_EQ(face->shapes().size(), 1u);
        if (face->shapes().empty())
            return {};
        EXPECT_EQ(face->shapes()[0].kind, engine::DrawNode::ShapeKind::Circle);
        return face->shapes()[0].circle;
    }

    StageHarness harness;
    engine::Scene* scene = nullptr;
};

inline void expectRect(const engine::Rect& actual, const engine::Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-3f);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-3f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

} // namespace tilecrest_test
