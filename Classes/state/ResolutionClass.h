#pragma once

#include <string>

// The art size chosen from the height of the device's frame, at launch and again when a resize ends:
// "HDR" above 1024 pixels, "HD" above 512, else "SD". Each has its own folder of pictures and sprite
// sheet.
struct ResolutionClass {
    std::string folder;
    // Art pixels per design point: the class's art height over the design height of 960.
    float contentScaleFactor = 1.0f;

    static ResolutionClass forFrameHeight(float frameHeight);
    // "res/<folder>/": where the class's pictures and sprite sheet lie.
    std::string pictureFolder() const;
    // "res/<folder>/sprite.plist".
    std::string spriteSheet() const;
};
