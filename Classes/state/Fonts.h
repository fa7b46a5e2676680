#pragma once

// The game's typefaces, by asset path: one family in four weights.
class Fonts {
public:
    static constexpr const char* light = "fonts/GothamLight.ttf";
    static constexpr const char* book = "fonts/GothamBook.ttf";
    static constexpr const char* medium = "fonts/GothamMedium.ttf";
    static constexpr const char* bold = "fonts/GothamBold.ttf";
};
