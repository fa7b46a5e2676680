/*
 * Builds one of two demo pages and turns input into visible and stored results. Creation lays out
 * the nodes and prepares the listeners, which join the event dispatcher on entering the stage and
 * leave it on exit. A touch passes through began, moved and ended, which share the start and last
 * points; one that ends near its start counts as a tap in the key-value store. The back key stores
 * its own mark and replaces the scene with the other page.
 */
#include "DemoScene.h"

#include "engine/audio/SoundEffects.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>

namespace {

constexpr const char* kFont = "fonts/GothamMedium.ttf";
constexpr engine::Color3B kTileColor{255, 198, 0};
constexpr engine::Color3B kTappedColor{37, 193, 37};

} // namespace

// A failed init gives up the reference here and returns null. On success the autorelease pool
// holds it, so the caller must retain the scene or hand it on before the pool is drained.
DemoScene* DemoScene::create(const std::string& artFolder, int page) {
    auto* scene = new DemoScene();
    if (!scene->init(artFolder, page)) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// Balances the retains in init. The null checks cover an init that returned false before it made
// the listeners.
DemoScene::~DemoScene() {
    if (touchListener_)
        touchListener_->release();
    if (keyListener_)
        keyListener_->release();
}

bool DemoScene::init(const std::string& artFolder, int page) {
    artFolder_ = artFolder;
    page_ = page;
    engine::Director& director = engine::Director::instance();
    const engine::Vec2 origin = director.visibleOrigin();
    const engine::Size visible = director.visibleSize();

    if (page == 1) {
        engine::Sprite* background = engine::Sprite::create("res/" + artFolder + "/bg.png");
        if (!background)
            return false;
        background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        // Width and height are scaled separately, so the picture fills the visible area exactly
        // even when its shape differs.
        background->setScale(visible.width / background->contentSize().width,
                             visible.height / background->contentSize().height);
        addChild(background);
        buildBoard();
    } else {
        addChild(engine::ColorLayer::create({40, 60, 120, 255}));
    }

    engine::Label* title = engine::Label::create(page == 1 ? "RUNNER DEMO" : "PAGE TWO", kFont, 48);
    if (!title)
        return false;
    title->setTextColor({255, 255, 255, 255});
    title->setPosition(origin.x + visible.width / 2, origin.y + visible.height - 80);
    addChild(title);

    counter_ = engine::Label::create("taps: 0", kFont, 30);
    counter_->setTextColor({20, 20, 20, 255});
    counter_->setPosition(origin.x + visible.width / 2, origin.y + 100);
    addChild(counter_);

    trace_ = engine::DrawNode::create();
    // Order 10 keeps the trace above the nodes added with the default order.
    addChild(trace_, 10);

    touchListener_ = engine::TouchListener::create();
    // Retained because the dispatcher gets the listener later, in onEnter; until then this scene's
    // reference keeps it alive.
    touchListener_->retain();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](const engine::Touch& touch) {
        touchBegan(touch.location);
        return true;
    };
    touchListener_->onTouchMoved = [this](const engine::Touch& touch) { touchMoved(touch.location); };
    touchListener_->onTouchEnded = [this](const engine::Touch& touch) { touchEnded(touch.location); };
    keyListener_ = engine::KeyboardListener::create();
    keyListener_->retain();
    keyListener_->onKeyReleased = [this](engine::Key key) {
        if (key == engine::Key::Back)
            backPressed();
    };
    return true;
}

// With a visible area of 640 x 960 a tile side is 640 x 0.8 / 4 = 128, so the 512-wide board
// starts at x 64 and y 224.
void DemoScene::buildBoard() {
    const engine::Vec2 origin = engine::Director::instance().visibleOrigin();
    const engine::Size visible = engine::Director::instance().visibleSize();
    const float side = visible.width * 0.8f / 4.0f;
    const float left = origin.x + (visible.width - 4 * side) / 2;
    const float bottom = origin.y + (visible.height - 4 * side) / 2;
    const char* letters = "TILECRESTWORDGAM";
    for (int index = 0; index < 16; ++index) {
        engine::ColorLayer* tile = engine::ColorLayer::create({0, 0, 0, 0}, side, side);
        // Rows count upwards from the bottom: index 6 lands in column 2 of row 1, and "TILE" fills
        // the lowest row.
        tile->setPosition(left + static_cast<float>(index % 4) * side,
                          bottom + static_cast<float>(index / 4) * side);

        // The stencil and the icon below are separate sprites with the same frame and scale, so
        // the clip follows the icon's own outline. At a side of 128 both are 108.8 wide.
        engine::Sprite* stencil = engine::Sprite::createWithFrame("tile_icon.png");
        const float iconScale = side * 0.85f / stencil->contentSize().width;
        stencil->setScale(iconScale);
        engine::ClippingNode* window = engine::ClippingNode::create(stencil);
        window->setAlphaThreshold(0.5f);
        window->setPosition(side / 2, side / 2);

        engine::DrawNode* face = engine::DrawNode::create();
        engine::Sprite* icon = engine::Sprite::createWithFrame("tile_icon.png");
        icon->setScale(iconScale);
        icon->setColor(kTileColor);
        face->addChild(icon);
        // Plain pointers without a retain: they hold as long as the tiles stay in this scene's
        // tree.
        icons_.push_back(icon);
        engine::Label* letter =
            engine::Label::create(std::string(1, letters[index]), kFont, side * 0.5f, {side, side},
                                  engine::HorizontalAlignment::Center, engine::VerticalAlignment::Center);
        letter->setTextColor({0, 0, 0, 229});
        // An anchor above the middle lowers the letter by 7% of its box, about 9 units at a side
        // of 128.
        letter->setAnchorPoint({0.5f, 0.57f});
        face->addChild(letter);
        window->addChild(face);
        tile->addChild(window);

        // Added to the tile and not to the window, so the overlay covers the full side and is not
        // clipped.
        engine::Sprite* overlay = engine::Sprite::createWithFrame("tile_overlay.png");
        overlay->setScale(side / overlay->contentSize().width);
        overlay->setPosition(side / 2, side / 2);
        tile->addChild(overlay);
        addChild(tile);
    }
}

void DemoScene::onEnter() {
    engine::Scene::onEnter();
    engine::EventDispatcher& dispatcher = engine::Director::instance().eventDispatcher();
    dispatcher.addTouchListener(touchListener_, 30);
    dispatcher.addKeyboardListener(keyListener_, this);
}

// The call-backs hold a bare pointer to this scene, so they must be unregistered before it goes.
void DemoScene::onExit() {
    engine::EventDispatcher& dispatcher = engine::Director::instance().eventDispatcher();
    dispatcher.removeTouchListener(touchListener_);
    dispatcher.removeKeyboardListener(keyListener_);
    engine::Scene::onExit();
}

void DemoScene::touchBegan(engine::Vec2 point) {
    trace_->clear();
    trace_->drawSolidCircle(point, 14, {0.07f, 0.83f, 0.7f, 0.9f});
    // Both points start here, so a touch that never moves measures a distance of 0 and is a tap.
    startPoint_ = lastPoint_ = point;
}

void DemoScene::touchMoved(engine::Vec2 point) {
    trace_->drawSegment(lastPoint_, point, 10, {0.07f, 0.83f, 0.7f, 0.9f});
    lastPoint_ = point;
}

void DemoScene::touchEnded(engine::Vec2 point) {
    // Just the two ends are compared: a finger that wanders off and returns within 10 units still
    // taps.
    if (point.distance(startPoint_) > 10.0f)
        return; // a swipe, not a tap
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // A missing key reads as "0" and text that is no number gives 0, so the count then becomes 1;
    // a stored "7" becomes 8.
    const int taps = std::atoi(store.getString("DEMO_TAPS", "0").c_str()) + 1;
    store.setString("DEMO_TAPS", std::to_string(taps));
    store.flush();
    counter_->setString("taps: " + std::to_string(taps));
    engine::SoundEffects::instance().play("sound/button_touch.wav");
    for (engine::Sprite* icon : icons_) {
        // The test runs in the icon's own coordinates, so its unscaled content size is the right
        // bound. No result means no hit, and on page 2 the list is empty.
        const std::optional<engine::Vec2> local = icon->convertToNodeSpace(point);
        const engine::Size size = icon->contentSize();
        if (local && local->x >= 0 && local->y >= 0 && local->x <= size.width && local->y <= size.height)
            icon->setColor(kTappedColor);
    }
}

void DemoScene::backPressed() {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // Stored before the transition check, so a press during a slide is still recorded though it
    // changes no page.
    store.setString("DEMO_BACK", "pressed");
    store.flush();
    engine::Director& director = engine::Director::instance();
    if (director.isInTransition())
        return;
    DemoScene* next = DemoScene::create(artFolder_, page_ == 1 ? 2 : 1);
    director.replaceScene(engine::Transition::slideIn(0.2f, next, engine::Transition::From::Left));
}
