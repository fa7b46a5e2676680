#pragma once

#include <filesystem>

namespace tilecrest_test {

// Writes a small sprite sheet ("sheet.plist" + "sheet.png", 96 x 32 pixels) into `folder`, with frames
// that show each geometry case:
//   "plain.png"    16 x 16 opaque white
//   "halves.png"   16 x 8, left half red, right half blue
//   "rotated.png"  8 x 16 upright, top half red, bottom half blue, stored turned clockwise
//   "trimmed.png"  16 x 16 green, trimmed out of a 32 x 32 source, offset (4, 4)
//   "disc.png"     32 x 32 white disc of radius 14 on transparent
// Returns false when the files cannot be written.
bool writeFixtureSheet(const std::filesystem::path& folder);

} // namespace tilecrest_test
