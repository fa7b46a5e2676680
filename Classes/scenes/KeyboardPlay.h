#pragma once

#include "engine/core/RefPtr.h"
#include "engine/input/KeyPress.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class KeyboardListener;
class Node;
} // namespace engine

// The game played from a keyboard, and the list of controls a screen reader's page mirrors. The
// controls of the screen on top (the open panel, else the scene) are the nodes with an accessible label
// that are on show, in drawing order. Tab and Shift+Tab, and the arrow keys, move a focus ring between
// them, starting on the screen's main action; Return and Space press the focused one as a tap on it
// would. In a level, letters, Backspace, Return, Escape and "?" go to the game scene first.
class KeyboardPlay {
public:
    struct Control {
        engine::Node* node = nullptr;
        std::string label;
        bool enabled = true;
        // For a switch, whether it is on.
        std::optional<bool> on;
    };

    static KeyboardPlay& instance();

    // Listens to the keyboard from now on (once).
    void install();
    // Whether the key was used; Escape that is not used is the back key.
    bool handle(const engine::KeyPress& press);

    // The controls of the screen on top, in focus order.
    std::vector<Control> controls() const;
    // Moves the focus to control `index`, as Tab would, and shows the ring.
    void focus(std::size_t index);
    // Presses control `index` as a tap on its middle would; false when there is none such.
    bool press(std::size_t index);
    // The focused control's place in controls(), if it is among them.
    std::optional<std::size_t> focused() const;

private:
    KeyboardPlay() = default;
    // Moves the focus `step` controls on (negative: back), wrapping; onto the main action when the
    // screen on top has changed.
    void moveFocus(int step);
    void showRing();

    engine::RefPtr<engine::KeyboardListener> listener_;
    // Only compared with the live controls, never followed: the nodes belong to their scene, which
    // may be gone.
    const engine::Node* focused_ = nullptr;
    const engine::Node* screen_ = nullptr;
};
