#pragma once

// The page's copy of the controls of the screen on top (KeyboardPlay::controls): real, labelled,
// visually hidden buttons in the same order, which a screen reader reads and the keyboard reaches.
// After every frame the list is sent to the page when it changed; the page sends keys, focus and
// presses back through the functions in WebControls.cpp.
class WebControls {
public:
    static void publish();
};
