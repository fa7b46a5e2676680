/*
 * Paints a small sprite sheet in memory and writes it out as a PNG with a matching frame list. The
 * pictures stand side by side from the left, and their places are written twice, in the list and
 * in the fill calls, so a change to one needs the same change in the other.
 */
#include "FixtureSheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>

namespace tilecrest_test {

namespace {

// Four cells 16 wide and the 32 x 32 disc: 4 * 16 + 32 = 96.
constexpr int kWidth = 96;
constexpr int kHeight = 32;

struct Rgba {
    std::uint8_t r, g, b, a;
};

// Overwrites the pixels, alpha included, without blending. The rectangle must lie inside the
// surface, as nothing is clipped, and the surface must have four bytes a pixel in the order r, g,
// b, a.
void fill(SDL_Surface& surface, int left, int top, int width, int height, Rgba color) {
    for (int y = top; y < top + height; ++y) {
        // Rows are stepped by the pitch, which may be larger than width * 4.
        auto* row = static_cast<std::uint8_t*>(surface.pixels) + static_cast<std::size_t>(y) * surface.pitch;
        for (int x = left; x < left + width; ++x) {
            row[x * 4 + 0] = color.r;
            row[x * 4 + 1] = color.g;
            row[x * 4 + 2] = color.b;
            row[x * 4 + 3] = color.a;
        }
    }
}

// The size of a rotated frame is given upright: 8 x 16 here, while its pixels take up 16 x 8 in
// the sheet, from x = 32 to 48. The texture name must be the one the picture is saved under.
const char* const kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>plain.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{16,16}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{16,16}</string>
        </dict>
        <key>halves.png</key>
        <dict>
            <key>frame</key><string>{{16,0},{16,8}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{16,8}</string>
        </dict>
        <key>rotated.png</key>
        <dict>
            <key>frame</key><string>{{32,0},{8,16}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{8,16}</string>
        </dict>
        <key>trimmed.png</key>
        <dict>
            <key>frame</key><string>{{48,0},{16,16}}</string>
            <key>offset</key><string>{4,4}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{32,32}</string>
        </dict>
        <key>disc.png</key>
        <dict>
            <key>frame</key><string>{{64,0},{32,32}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{32,32}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>textureFileName</key><string>sheet.png</string>
    </dict>
</dict>
</plist>
)";

} // namespace

bool writeFixtureSheet(const std::filesystem::path& folder) {
    // RGBA32 names the byte order in memory, on any machine, which is what fill relies on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    fill(*surface, 0, 0, kWidth, kHeight, {0, 0, 0, 0});
    fill(*surface, 0, 0, 16, 16, {255, 255, 255, 255});
    fill(*surface, 16, 0, 8, 8, {255, 0, 0, 255});
    fill(*surface, 24, 0, 8, 8, {0, 0, 255, 255});
    // Turned clockwise, the upright top (red) becomes the stored right half.
    fill(*surface, 32, 0, 8, 8, {0, 0, 255, 255});
    fill(*surface, 40, 0, 8, 8, {255, 0, 0, 255});
    fill(*surface, 48, 0, 16, 16, {0, 255, 0, 255});
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Measured from the pixel's centre to the disc's centre at 16, 16. In row 15, x = 2
            // gives 13.5² + 0.5² = 182.5, within 196, while x = 1 gives 210.5 and stays
            // transparent.
            const float dx = static_cast<float>(x) + 0.5f - 16.0f;
            const float dy = static_cast<float>(y) + 0.5f - 16.0f;
            if (dx * dx + dy * dy <= 14.0f * 14.0f)
                fill(*surface, 64 + x, y, 1, 1, {255, 255, 255, 255});
        }
    }
    const bool saved = IMG_SavePNG(surface, (folder / "sheet.png").string().c_str()) == 0;
    SDL_FreeSurface(surface);
    std::ofstream plist(folder / "sheet.plist");
    plist << kPlist;
    // If the list could not be opened, the stream has been in a failed state since then, and
    // good() reports it here.
    return saved && plist.good();
}

} // namespace tilecrest_test
