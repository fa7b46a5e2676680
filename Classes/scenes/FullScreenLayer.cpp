#include "scenes/FullScreenLayer.h"

#include "scenes/SceneBackground.h"
#include "state/Motion.h"
#include "state/PlaySession.h"
#include "state/ResolutionClass.h"

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

engine::Scene* FullScreenLayer::sceneWith(FullScreenLayer* layer) {
    engine::Scene* scene = engine::Scene::create();
    if (layer)
        scene->addChild(layer);
    return scene;
}

void FullScreenLayer::slideInScene(engine::Scene* next, engine::Transition::From from) {
    engine::Director::instance().replaceScene(changeTo(next, from));
}

engine::Transition* FullScreenLayer::changeTo(engine::Scene* next, engine::Transition::From from) {
    if (!Motion::showy())
        return engine::Transition::fade(0.3f, next);
    return engine::Transition::slideIn(0.2f, next, from);
}

bool FullScreenLayer::newShapeWaiting_ = false;

namespace {

const char* const followArtKey = "followArt";
// How soon a scene that could not take the new art yet tries again: a trace or a scene change ends
// within this.
constexpr float followArtRetrySeconds = 0.25f;

} // namespace

FullScreenLayer* FullScreenLayer::rootLayerOf(engine::Scene* scene) {
    if (!scene || scene->children().empty())
        return nullptr;
    return dynamic_cast<FullScreenLayer*>(scene->children().front());
}

void FullScreenLayer::frameResized() {
    engine::Director& director = engine::Director::instance();
    FullScreenLayer* layer = director.isInTransition() ? nullptr : rootLayerOf(director.runningScene());
    if (!layer || !layer->canRemake()) {
        newShapeWaiting_ = true;
        artChanged(); // new art waits for the scene on stage, or coming on, as the new shape does
        return;
    }
    newShapeWaiting_ = false;
    const engine::Size laidOutFor = director.visibleSize();
    director.setFrameSize(director.frameSize());
    if (director.visibleSize() == laidOutFor && layer->art_ == PlaySession::current().resourceFolder)
        return; // the same visible area, between other bars
    layer->replaceWithRemake();
}

void FullScreenLayer::artChanged() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (auto* transition = dynamic_cast<engine::Transition*>(scene))
        scene = transition->incoming();
    if (FullScreenLayer* layer = rootLayerOf(scene))
        layer->followArt();
}

void FullScreenLayer::followArt() {
    if (art_ == PlaySession::current().resourceFolder)
        return;
    engine::Director& director = engine::Director::instance();
    // A scene on its way out is not made again: the one coming on follows the art itself.
    engine::Scene* next = director.nextScene();
    if (auto* transition = dynamic_cast<engine::Transition*>(next))
        next = transition->incoming();
    if (parent() != next)
        return;
    if (director.isInTransition() || !canRemake() || director.eventDispatcher().touchInProgress() ||
        traceUnderWay()) {
        followArtLater();
        return;
    }
    newShapeWaiting_ = false;
    director.setFrameSize(director.frameSize());
    replaceWithRemake();
}

void FullScreenLayer::replaceWithRemake() {
    engine::Scene* remade = remake();
    if (!remade)
        return;
    if (FullScreenLayer* layer = rootLayerOf(remade))
        layer->replacedArt_ = art_;
    engine::Director::instance().replaceScene(remade);
}

void FullScreenLayer::followArtLater() {
    engine::Scheduler& scheduler = engine::Director::instance().scheduler();
    if (!scheduler.isScheduled(this, followArtKey))
        scheduler.scheduleOnce(
            this, [this] { followArt(); }, followArtRetrySeconds, followArtKey);
}

bool FullScreenLayer::initFullScreen(engine::Color4B colour, engine::Node* backgroundParent) {
    engine::Director& director = engine::Director::instance();
    if (newShapeWaiting_) {
        newShapeWaiting_ = false;
        director.setFrameSize(director.frameSize());
    }
    const engine::Size visible = director.visibleSize();
    if (!initWithColor(colour, visible.width, visible.height))
        return false;
    setPosition(director.visibleOrigin());
    setContentSize(visible);
    art_ = PlaySession::current().resourceFolder;
    if (engine::Sprite* background = SceneBackground::create())
        (backgroundParent ? backgroundParent : this)->addChild(background);
    return true;
}

void FullScreenLayer::onEnter() {
    TouchLayer::onEnter();
    startTouches();
    // Made before the art changed class, shown after: the scene change under way ends first.
    if (art_ != PlaySession::current().resourceFolder)
        followArtLater();
    // Made again in other art than the scene it replaced, which has left the stage with the last of
    // that art: its textures go.
    engine::Renderer* renderer = engine::Director::instance().renderer();
    if (renderer && !replacedArt_.empty() && replacedArt_ != art_)
        renderer->releaseTextures(ResolutionClass{replacedArt_}.pictureFolder());
    replacedArt_.clear();
    keyListener_ = engine::KeyboardListener::create();
    keyListener_->onKeyReleased = [this](engine::Key key) {
        // Back closes what is open on top before it means anything to the scene.
        if (key == engine::Key::Back) {
            if (TouchLayer* panel = topmostPanelUnder(this); panel && panel->onBackPressed())
                return;
        }
        onKeyReleased(key);
    };
    engine::Director::instance().eventDispatcher().addKeyboardListener(keyListener_.get(), this);
}

TouchLayer* FullScreenLayer::topmostPanelUnder(engine::Node* root) {
    TouchLayer* topmost = nullptr;
    // In drawing order, so the last one found is drawn over the others.
    for (engine::Node* child : root->sortedChildren()) {
        if (!child->isVisible())
            continue;
        if (auto* layer = dynamic_cast<TouchLayer*>(child); layer && layer->takesTouches())
            topmost = layer;
        if (TouchLayer* inner = topmostPanelUnder(child))
            topmost = inner;
    }
    return topmost;
}

void FullScreenLayer::onExit() {
    if (keyListener_)
        engine::Director::instance().eventDispatcher().removeKeyboardListener(keyListener_.get());
    keyListener_.reset();
    TouchLayer::onExit();
}
