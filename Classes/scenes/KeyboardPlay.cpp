#include "scenes/KeyboardPlay.h"

#include "panels/OverlayPanel.h"
#include "panels/PuzzleSolvedPanel.h"
#include "scenes/GameScene.h"
#include "widgets/RoundRectButton.h"
#include "widgets/ToggleOnOff.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyboardListener.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace {

const char* const ringName = "keyboardFocusRing";

// The finger a keyboard press taps with, clear of the mouse's and the touch screen's.
constexpr int keyboardFinger = 9000;

// Whether `node` is drawn and can be seen: it and every parent visible and not scaled to nothing.
bool isOnShow(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->parent()) {
        if (!n->isVisible() || n->scaleX() == 0.0f || n->scaleY() == 0.0f)
            return false;
    }
    return true;
}

// The panels that open over a scene and take its place as the screen on top.
bool isPanel(const engine::Node* node) {
    return dynamic_cast<const OverlayPanel*>(node) || dynamic_cast<const PuzzleSolvedPanel*>(node);
}

bool isPanelShowing(const engine::Node* node) {
    if (const auto* overlay = dynamic_cast<const OverlayPanel*>(node))
        return overlay->isShowing();
    return dynamic_cast<const PuzzleSolvedPanel*>(node) && node->isVisible();
}

// The screen on top: the last open panel in drawing order, else the scene's own layer.
engine::Node* screenOnTop() {
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = director.runningScene();
    if (!scene || director.isInTransition() || director.nextScene() != scene || scene->children().empty())
        return nullptr;
    engine::Node* top = scene->children().front();
    std::vector<engine::Node*> pending{top};
    while (!pending.empty()) {
        engine::Node* node = pending.back();
        pending.pop_back();
        if (isPanelShowing(node))
            top = node;
        for (auto it = node->children().rbegin(); it != node->children().rend(); ++it)
            pending.push_back(*it);
    }
    return top;
}

// The world rectangle `node` covers, for the ring and the tap.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->contentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0.0f, 0.0f});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

void collect(engine::Node* node, bool skipPanels, std::vector<KeyboardPlay::Control>& controls) {
    if (!node->isVisible())
        return;
    if (!node->accessibleLabel().empty() && isOnShow(node)) {
        KeyboardPlay::Control control;
        control.node = node;
        control.label = node->accessibleLabel();
        if (auto* button = dynamic_cast<RoundRectButton*>(node))
            control.enabled = !button->disabled;
        if (auto* toggle = dynamic_cast<ToggleOnOff*>(node))
            control.on = toggle->getValue();
        controls.push_back(control);
    }
    for (engine::Node* child : node->children()) {
        if (skipPanels && isPanel(child))
            continue;
        collect(child, skipPanels, controls);
    }
}

} // namespace

KeyboardPlay& KeyboardPlay::instance() {
    static KeyboardPlay play;
    return play;
}

void KeyboardPlay::install() {
    if (listener_)
        return;
    listener_ = engine::KeyboardListener::create();
    listener_->onKeyPressed = [this](const engine::KeyPress& press) { return handle(press); };
    engine::Director::instance().eventDispatcher().addKeyboardListener(listener_.get());
}

std::vector<KeyboardPlay::Control> KeyboardPlay::controls() const {
    std::vector<Control> found;
    if (engine::Node* screen = screenOnTop())
        collect(screen, !isPanel(screen), found);
    return found;
}

std::optional<std::size_t> KeyboardPlay::focused() const {
    const std::vector<Control> all = controls();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].node == focused_)
            return i;
    }
    return std::nullopt;
}

void KeyboardPlay::focus(std::size_t index) {
    const std::vector<Control> all = controls();
    if (index >= all.size())
        return;
    screen_ = screenOnTop();
    focused_ = all[index].node;
    showRing();
}

bool KeyboardPlay::press(std::size_t index) {
    const std::vector<Control> all = controls();
    if (index >= all.size() || !all[index].enabled)
        return false;
    focus(index);
    const engine::Vec2 middle = worldBox(all[index].node).center();
    engine::EventDispatcher& dispatcher = engine::Director::instance().eventDispatcher();
    dispatcher.dispatchTouch(engine::EventDispatcher::TouchPhase::Began, keyboardFinger, middle);
    dispatcher.dispatchTouch(engine::EventDispatcher::TouchPhase::Ended, keyboardFinger, middle);
    // A press that closed its screen leaves no focus behind: the next screen, or the same panel shown
    // again, starts on its main action.
    if (screenOnTop() != screen_) {
        screen_ = nullptr;
        focused_ = nullptr;
    }
    // The press may open or close a panel or change the scene: the ring follows once it has settled.
    if (engine::Scene* scene = engine::Director::instance().runningScene())
        engine::Director::instance().scheduler().scheduleOnce(
            scene, [this] { showRing(); }, 0.5f, "keyboardRing");
    return true;
}

void KeyboardPlay::moveFocus(int step) {
    const std::vector<Control> all = controls();
    std::vector<std::size_t> reachable;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].enabled)
            reachable.push_back(i);
    }
    if (reachable.empty())
        return;
    std::optional<std::size_t> at;
    if (screen_ == screenOnTop()) {
        for (std::size_t i = 0; i < reachable.size(); ++i) {
            if (all[reachable[i]].node == focused_)
                at = i;
        }
    }
    std::size_t next = 0;
    if (!at) {
        // A new screen: focus starts on its main action, else on its first control.
        for (std::size_t i = 0; i < reachable.size(); ++i) {
            if (all[reachable[i]].node->isMainAction()) {
                next = i;
                break;
            }
        }
    } else {
        const int count = static_cast<int>(reachable.size());
        next = static_cast<std::size_t>(((static_cast<int>(*at) + step) % count + count) % count);
    }
    focus(reachable[next]);
}

void KeyboardPlay::showRing() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene)
        return;
    // The ring belongs to the scene it is drawn in, and goes with it.
    auto* ring = dynamic_cast<engine::DrawNode*>(scene->childByName(ringName));
    if (!ring) {
        ring = engine::DrawNode::create();
        ring->setName(ringName);
        scene->addChild(ring, 1000);
    }
    ring->clear();
    const engine::Node* shown = nullptr;
    if (screen_ == screenOnTop()) {
        for (const Control& control : controls()) {
            if (control.node == focused_)
                shown = control.node;
        }
    }
    if (!shown)
        return;
    // A white line on a dark one, seen on any background, a little outside the control.
    const engine::Rect box = worldBox(shown);
    const float gap = 6.0f;
    const engine::Vec2 corners[] = {{box.minX() - gap, box.minY() - gap},
                                    {box.maxX() + gap, box.minY() - gap},
                                    {box.maxX() + gap, box.maxY() + gap},
                                    {box.minX() - gap, box.maxY() + gap}};
    for (const auto& [radius, colour] : {std::pair{5.0f, engine::Color4F{0.1f, 0.05f, 0.1f, 1.0f}},
                                         std::pair{2.5f, engine::Color4F{1.0f, 1.0f, 1.0f, 1.0f}}}) {
        for (int i = 0; i < 4; ++i)
            ring->drawSegment(corners[i], corners[(i + 1) % 4], radius, colour);
    }
}

bool KeyboardPlay::handle(const engine::KeyPress& press) {
    engine::Log::info("KEYDBG " + std::to_string(static_cast<int>(press.code)) + " controls " +
                      std::to_string(controls().size()) + " screen " +
                      std::to_string(screenOnTop() != nullptr));
    using Code = engine::KeyPress::Code;
    engine::Node* screen = screenOnTop();
    if (!screen)
        return press.code != Code::Escape; // nothing takes keys while a scene changes
    if (auto* game = dynamic_cast<GameScene*>(screen)) {
        switch (press.code) {
        case Code::Character:
            if (press.character == '?')
                return game->openHintMenu();
            if (press.character >= 'A' && press.character <= 'Z')
                return game->typeLetter(press.character);
            break;
        case Code::Backspace:
            return game->eraseLetter();
        case Code::Escape:
            return game->dropTrace();
        case Code::Return:
            if (game->finishTypedTrace())
                return true;
            break;
        default:
            break;
        }
    }
    switch (press.code) {
    case Code::Tab:
        moveFocus(press.shift ? -1 : 1);
        return true;
    case Code::Down:
    case Code::Right:
        moveFocus(1);
        return true;
    case Code::Up:
    case Code::Left:
        moveFocus(-1);
        return true;
    case Code::Return:
    case Code::Space: {
        if (screen_ == screen) {
            if (const std::optional<std::size_t> at = focused())
                return this->press(*at);
        }
        // Before any Tab, only a screen's main action is pressed: Return in a level with nothing
        // typed must not press its back icon.
        const std::vector<Control> all = controls();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].node->isMainAction() && all[i].enabled)
                return this->press(i);
        }
        return false;
    }
    default:
        return false;
    }
}
