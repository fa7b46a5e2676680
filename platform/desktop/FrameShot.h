#pragma once

#include <filesystem>
#include <string>

// The frame in the bound framebuffer written to a PNG file a band of rows at a time: a shot holds a
// few rows of the frame, not a whole copy of it beside the framebuffer (at 1280 x 1920 that copy was
// the largest thing the game held).
class FrameShot {
public:
    // Writes the `width` x `height` pixels at the framebuffer's origin to `path` as 8-bit RGBA;
    // false, with the reason in `error`, when the frame is empty or the file cannot be written.
    static bool save(int width, int height, const std::filesystem::path& path, std::string& error);
};
