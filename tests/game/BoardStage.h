#pragma once

#include "support/StageHarness.h"

#include "engine/audio/SilentSoundBackend.h"

#include "engine/core/Vec2.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace tilecrest_test {

// A running 640 x 960 stage with the game's HD sprite sheet loaded, for the board and hint panel tests.
// Nodes added to `scene` run their actions as time is stepped.
class BoardStage {
public:
    BoardStage() {
        engine::SpriteFrameCache::instance().clear();
        engine::SpriteFrameCache::instance().addSheet("res/HD/sprite.plist");
        scene = engine::Scene::create();
        harness.run(scene);
    }
    ~BoardStage() { engine::SpriteFrameCache::instance().clear(); }
    BoardStage(const BoardStage&) = delete;
    BoardStage& operator=(const BoardStage&) = delete;

    // Steps time in 10 ms frames and gives, for each node, when its position first changed (-1 if it
    // never did within `seconds`). Shows when a delayed move really starts.
    std::vector<float> firstMoveTimes(const std::vector<engine::Node*>& nodes, float seconds) {
        std::vector<engine::Vec2> start;
        for (const engine::Node* node : nodes)
            start.push_back(node->position());
        std::vector<float> moved(nodes.size(), -1.0f);
        const float frame = 0.01f;
        for (int k = 1; static_cast<float>(k) * frame <= seconds + 1e-4f; ++k) {
            engine::Director::instance().runFrame(frame);
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                if (moved[i] < 0.0f && !(nodes[i]->position() == start[i]))
                    moved[i] = static_cast<float>(k) * frame;
            }
        }
        return moved;
    }

    // How many times `assetPath` was asked to play.
    int timesPlayed(const std::string& assetPath) {
        int count = 0;
        for (const auto& request : harness.sounds().played())
            count += request.assetPath == assetPath ? 1 : 0;
        return count;
    }

    StageHarness harness;
    engine::Scene* scene = nullptr;
};

} // namespace tilecrest_test
