#pragma once

#include "board/StaticGrid.h"
#include "bridge/Bridge.h"
#include "content/LevelJSON.h"
#include "content/WordLists.h"
#include "game/RecordingBridgeBackend.h"
#include "state/PlaySession.h"
#include "state/SaveData.h"

#include "support/LogCapture.h"
#include "support/StageHarness.h"

#include "engine/audio/SilentSoundBackend.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Puts a scene of the game on the virtual stage as a first launch would find it: a fresh store with the
// first-run values, the HD art, the real level file, silent sounds, a recording platform and a captured
// log.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        auto recording = std::make_unique<RecordingBridgeBackend>();
        bridge = recording.get();
        Bridge::setBackend(std::move(recording));
        SaveData firstLaunch; // writes the first-run values into the fresh store
        PlaySession& session = PlaySession::current();
        session.resourceFolder = "HD";
        session.source = BoardSource::Level;
        session.customOptions = CustomGameVariable();
        stage.director().eventDispatcher().setTouchesEnabled(true);
        stage.director().setContentScaleFactor(1024.0f / 960.0f);
        if (!engine::SpriteFrameCache::instance().frame("back_icon.png")) {
            EXPECT_TRUE(engine::SpriteFrameCache::instance().addSheet("res/HD/sprite.plist"));
        }
        if (!LevelJSON::getInstance()->isLoaded()) {
            EXPECT_TRUE(LevelJSON::getInstance()->init(0));
        }
        // The word lists, as the launch loads them: the everyday words bonus words come from.
        if (!WordLists::getInstance()->isLoaded()) {
            EXPECT_TRUE(WordLists::getInstance()->init(0));
        }
        if (WordLists::getInstance()->commonWordCount(4) == 0) {
            EXPECT_TRUE(WordLists::getInstance()->initCommon());
        }
    }

    ~SceneTest() override {
        stage.director().reset(); // scenes go before the platform they talk to
        Bridge::setBackend(nullptr);
    }

    SaveData& saveData() { return *SaveData::getInstance(); }

    template <typename Layer> Layer* show(engine::Scene* scene) {
        stage.run(scene);
        return scene->children().empty() ? nullptr : dynamic_cast<Layer*>(scene->children().front());
    }

    // The layer of the scene a pending or finished scene change leads to, when it is a `Layer`.
    template <typename Layer> Layer* nextLayer() {
        engine::Scene* next = stage.director().nextScene();
        if (auto* transition = dynamic_cast<engine::Transition*>(next))
            next = transition->incoming();
        if (!next || next->children().empty())
            return nullptr;
        return dynamic_cast<Layer*>(next->children().front());
    }

    template <typename NodeType = engine::Node> NodeType* find(const std::string& name) {
        return dynamic_cast<NodeType*>(stage.findNode(name));
    }

    // The first node named `name` under `root` (depth first), as a `NodeType`.
    template <typename NodeType = engine::Node>
    static NodeType* findIn(engine::Node* root, const std::string& name) {
        for (engine::Node* child : root->children()) {
            if (child->name() == name)
                return dynamic_cast<NodeType*>(child);
            if (auto* found = findIn<NodeType>(child, name))
                return found;
        }
        return nullptr;
    }

    // The game scene's header for level `number` (1-based): its number and its theme.
    static std::string levelTitle(int number) {
        return "Level #" + std::to_string(number) + " \xC2\xB7 " +
               LevelJSON::getInstance()->getTheme(number - 1);
    }
    std::string text(const std::string& labelName) {
        auto* label = find<engine::Label>(labelName);
        return label ? label->string() : "(no label " + labelName + ")";
    }

    // Where a node's centre is, in design points.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Rect box = node->boundingBox();
        return node->parent() ? node->parent()->convertToWorldSpace(box.center()) : box.center();
    }

    void tap(const engine::Node* node) { stage.tapAt(centreOf(node)); }

    // Swipes along `path` of the board as a finger would: the board extends a trace with the finger's
    // previous location, so every tile gets two moves.
    void trace(const StaticGrid* grid, std::vector<BoardCell> path) {
        stage.touchDownAt(centreOf(grid->getTile(path[0].x, path[0].y)));
        for (std::size_t i = 1; i < path.size(); ++i) {
            const engine::Vec2 at = centreOf(grid->getTile(path[i].x, path[i].y));
            stage.touchMoveAt(at);
            stage.touchMoveAt(at);
        }
        stage.touchUpAt(centreOf(grid->getTile(path.back().x, path.back().y)));
    }

    int playedCount(const std::string& sound) {
        int count = 0;
        for (const auto& request : stage.sounds().played())
            count += request.assetPath == sound ? 1 : 0;
        return count;
    }

    tilecrest_test::StageHarness stage; // with a fresh store, silent sounds and the source assets
    tilecrest_test::LogCapture log;
    RecordingBridgeBackend* bridge = nullptr; // owned by Bridge
};
