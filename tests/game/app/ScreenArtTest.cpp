#include "app/ScreenArt.h"

#include "game/SceneTest.h"

#include "board/DynamicGrid.h"
#include "panels/StorePanel.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"

#include "engine/platform/AssetGroups.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <set>

namespace {

// Draws nothing; notes the art folders whose textures the game lets go.
class ReleaseRecorder : public engine::Renderer {
public:
    void drawColorLayer(const engine::ColorLayer&, const engine::Transform&) override {}
    void drawSprite(const engine::Sprite&, const engine::Transform&) override {}
    void drawLabel(const engine::Label&, const engine::Transform&) override {}
    void drawShapes(const engine::DrawNode&, const engine::Transform&) override {}
    void beginClipping(const engine::ClippingNode&, const engine::Transform&) override {}
    void endClipping(const engine::ClippingNode&) override {}
    void releaseTextures(const std::string& assetFolder) override { released.push_back(assetFolder); }

    std::vector<std::string> released;
};

// A level on the SceneTest's HD art, in a frame that resizes as a window does: the director keeps the
// layout until the resize has ended, then the game's handler runs.
class ScreenArtTest : public SceneTest {
protected:
    ScreenArtTest() { stage.director().setRenderer(&renderer); }
    ~ScreenArtTest() override {
        stage.director().setRenderer(nullptr);
        engine::AssetGroups::instance().setFetcher(nullptr);
        // The next test finds the HD frames it expects.
        engine::SpriteFrameCache::instance().addSheet("res/HD/sprite.plist");
    }

    GameScene* startLevel(int index) {
        saveData().currentLevelIndex.asInt(index);
        GameScene* scene = show<GameScene>(GameScene::createScene());
        stage.step(1.0f); // the tiles drop in
        return scene;
    }

    void resizeTo(engine::Size frame) {
        stage.director().resizeFrame(frame);
        art.frameResized(frame);
        stage.stepFrames(1); // a scene made again comes on
    }

    GameScene* running() { return dynamic_cast<GameScene*>(stage.runningScene()->children().front()); }
    DynamicGrid* grid() { return find<DynamicGrid>("grid"); }
    std::vector<BoardCell> path(int level, int word) {
        return LevelJSON::getInstance()->getCoord(level)[word];
    }
    engine::Vec2 tileCentre(BoardCell cell) { return centreOf(grid()->getTile(cell.x, cell.y)); }

    // The art folders of every picture the scene on stage draws.
    std::set<std::string> artShown() {
        std::set<std::string> folders;
        collectArt(stage.runningScene(), folders);
        return folders;
    }
    static void collectArt(engine::Node* node, std::set<std::string>& folders) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
            const std::string& file = sprite->frame().textureFile;
            folders.insert(file.substr(0, file.find('/', 4)));
        }
        for (engine::Node* child : node->children())
            collectArt(child, folders);
    }

    ScreenArt art;
    ReleaseRecorder renderer;
    const std::set<std::string> hd{"res/HD"};
    const std::set<std::string> hdr{"res/HDR"};
};

TEST_F(ScreenArtTest, AResizeIntoAnotherClassShowsItsArtWithTheLevelAsItWas) {
    ASSERT_TRUE(art.use(ResolutionClass::forFrameHeight(960.0f)));
    GameScene* before = startLevel(0); // with the first level's tutorial
    trace(grid(), path(0, 0));
    stage.step(0.5f);
    ASSERT_EQ(before->getHelpStep(), 1); // the rules cover the board
    find<StorePanel>("storePanel")->open();
    stage.step(0.5f);
    const std::string progress = saveData().savedLevelGame.asString();
    ASSERT_EQ(artShown(), hd);
    const int openSounds = playedCount("sound/slider_open.mp3");
    const auto storeOpens = [this] {
        return std::count(bridge->events.begin(), bridge->events.end(), "Store Open");
    };
    ASSERT_EQ(storeOpens(), 1);

    resizeTo({1080.0f, 2340.0f});
    GameScene* after = running();
    ASSERT_NE(after, before);
    EXPECT_EQ(PlaySession::current().resourceFolder, "HDR");
    EXPECT_FLOAT_EQ(stage.director().contentScaleFactor(), 2048.0f / 960.0f);
    EXPECT_EQ(artShown(), hdr);
    EXPECT_EQ(saveData().savedLevelGame.asString(), progress);
    EXPECT_TRUE(find<StorePanel>("storePanel")->isOpen()) << "standing open at once";
    EXPECT_EQ(playedCount("sound/slider_open.mp3"), openSounds);
    EXPECT_EQ(storeOpens(), 1) << "the player opened the store once";
    EXPECT_EQ(after->getHelpStep(), 1);
    EXPECT_EQ(text("helpLabel").rfind("TAP HERE TO CONTINUE", 0), 0u);
    EXPECT_EQ(renderer.released, (std::vector<std::string>{"res/HD/"})) << "the art left behind goes";

    // Back to the first size: its art again, and the rules still wait for their tap.
    resizeTo({640.0f, 960.0f});
    EXPECT_EQ(artShown(), hd);
    EXPECT_FLOAT_EQ(stage.director().contentScaleFactor(), 1024.0f / 960.0f);
    EXPECT_EQ(running()->getHelpStep(), 1);
    EXPECT_EQ(saveData().savedLevelGame.asString(), progress);
    EXPECT_EQ(renderer.released, (std::vector<std::string>{"res/HD/", "res/HDR/"}));
}

TEST_F(ScreenArtTest, ASceneComingOnDuringTheChangeTakesTheNewArtOnceItIsOn) {
    ASSERT_TRUE(art.use(ResolutionClass::forFrameHeight(960.0f)));
    saveData().showHelp.asFalse();
    startLevel(1);
    stage.pressBack(); // home slides in over 0.2 s, made with the HD art
    stage.stepFrames(2);
    ASSERT_TRUE(stage.director().isInTransition());

    resizeTo({1080.0f, 2340.0f});
    EXPECT_EQ(PlaySession::current().resourceFolder, "HDR");
    stage.step(1.0f);
    ASSERT_NE(dynamic_cast<HomeScene*>(stage.runningScene()->children().front()), nullptr);
    EXPECT_EQ(artShown(), hdr);
    EXPECT_FLOAT_EQ(stage.director().visibleSize().height, 640.0f * 2340.0f / 1080.0f);
}

TEST_F(ScreenArtTest, FetchedArtWaitsUntilItArrivesAndUntilTheTraceUnderWayEnds) {
    std::vector<std::string> asked;
    engine::AssetGroups::Arrived answer;
    engine::AssetGroups::instance().setFetcher(
        [&](const std::string& group, engine::AssetGroups::Arrived arrived) {
            asked.push_back(group);
            answer = std::move(arrived);
        });
    ASSERT_TRUE(art.use(ResolutionClass::forFrameHeight(960.0f)));
    saveData().showHelp.asFalse();
    startLevel(1);

    // Until the files come the scene keeps its layout, between bars, and its art.
    GameScene* waiting = running();
    resizeTo({1080.0f, 2340.0f});
    EXPECT_EQ(asked, (std::vector<std::string>{"art-HDR"}));
    EXPECT_EQ(running(), waiting);
    EXPECT_FLOAT_EQ(stage.director().visibleSize().height, 960.0f);
    EXPECT_EQ(artShown(), hd);
    EXPECT_FLOAT_EQ(stage.director().contentScaleFactor(), 1024.0f / 960.0f);
    resizeTo({1080.0f, 2340.0f}); // the same class again is not asked for twice
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(running(), waiting);
    EXPECT_TRUE(renderer.released.empty()) << "the art in use stays";

    // The files come while a finger is midway along the first word.
    GameScene* tracing = running();
    const std::vector<BoardCell> word = path(1, 0);
    stage.touchDownAt(tileCentre(word[0]));
    for (std::size_t i = 1; i < word.size(); ++i) {
        stage.touchMoveAt(tileCentre(word[i]));
        stage.touchMoveAt(tileCentre(word[i]));
    }
    answer(true);
    stage.step(1.0f);
    EXPECT_EQ(running(), tracing);
    EXPECT_EQ(artShown(), hd) << "sprites keep the art they were made with";
    EXPECT_TRUE(renderer.released.empty());

    stage.touchUpAt(tileCentre(word.back()));
    stage.step(0.5f);
    EXPECT_NE(running(), tracing);
    EXPECT_EQ(artShown(), hdr);
    EXPECT_FLOAT_EQ(stage.director().visibleSize().height, 640.0f * 2340.0f / 1080.0f);
    EXPECT_EQ(saveData().savedLevelGame.asString().substr(0, word.size()), std::string(word.size(), '2'))
        << "the trace counted";
}

TEST_F(ScreenArtTest, ArtThatCannotComeOrIsNoLongerWantedLeavesTheArtInUse) {
    engine::AssetGroups::Arrived answer;
    engine::AssetGroups::instance().setFetcher(
        [&](const std::string&, engine::AssetGroups::Arrived arrived) { answer = std::move(arrived); });
    ASSERT_TRUE(art.use(ResolutionClass::forFrameHeight(960.0f)));
    saveData().showHelp.asFalse();
    startLevel(1);

    resizeTo({1080.0f, 2340.0f});
    answer(false);
    stage.step(0.5f);
    EXPECT_EQ(PlaySession::current().resourceFolder, "HD");
    EXPECT_EQ(artShown(), hd);
    EXPECT_FLOAT_EQ(stage.director().visibleSize().height, 640.0f * 2340.0f / 1080.0f)
        << "laid out for the new shape in the art it has";
    EXPECT_TRUE(log.contains("The HDR art could not be fetched; the screen keeps the HD art"));

    // Asked for again on the next resize into the class; the window is back in HD's before it comes.
    resizeTo({1081.0f, 2341.0f});
    resizeTo({640.0f, 960.0f});
    EXPECT_FLOAT_EQ(stage.director().visibleSize().height, 960.0f);
    answer(true);
    stage.step(0.5f);
    EXPECT_EQ(PlaySession::current().resourceFolder, "HD");
    EXPECT_EQ(artShown(), hd);
    EXPECT_FLOAT_EQ(stage.director().visibleSize().height, 960.0f);
}

} // namespace
