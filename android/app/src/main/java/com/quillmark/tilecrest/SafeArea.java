package com.quillmark.tilecrest;

import android.view.DisplayCutout;
import android.view.WindowInsets;

// The part of the screen the game may draw its buttons on: inside the system bars and out of a
// notch's or a rounded corner's way. The activity keeps the game's surface inside it.
final class SafeArea {
    private SafeArea() {}

    // Left, top, right and bottom margins in pixels: on each side the wider of the system bars' inset
    // and the display cutout's safe inset.
    static int[] margins(WindowInsets insets) {
        int[] margins = {insets.getSystemWindowInsetLeft(), insets.getSystemWindowInsetTop(),
                         insets.getSystemWindowInsetRight(), insets.getSystemWindowInsetBottom()};
        DisplayCutout cutout = insets.getDisplayCutout();
        if (cutout != null) {
            margins[0] = Math.max(margins[0], cutout.getSafeInsetLeft());
            margins[1] = Math.max(margins[1], cutout.getSafeInsetTop());
            margins[2] = Math.max(margins[2], cutout.getSafeInsetRight());
            margins[3] = Math.max(margins[3], cutout.getSafeInsetBottom());
        }
        return margins;
    }
}
