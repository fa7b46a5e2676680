#include "engine/render/DrawRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::DrawRecord;
using engine::Rect;

// Pieces named by letters, each with its own place on a 1000 x 1000 frame; a capital is the same piece
// changed (another fingerprint in the same place).
const std::map<char, Rect> kPlaces = {
    {'a', {0, 0, 100, 100}},   {'b', {50, 50, 100, 100}}, {'c', {800, 800, 100, 100}},
    {'d', {820, 0, 100, 100}}, {'e', {0, 900, 100, 100}}, {'w', {-50, -50, 2000, 2000}},
};

// The character's code is the fingerprint and its lower-case form picks the place: 'c' and 'C'
// differ as 99 and 67 but share one rectangle. A letter without a place makes at() throw.
DrawRecord recordOf(const std::string& pieces) {
    DrawRecord record;
    for (const char piece : pieces) {
        const char name = static_cast<char>(std::tolower(piece));
        record.add(static_cast<std::uint64_t>(piece), kPlaces.at(name));
    }
    return record;
}

TEST(DrawRecordTest, ChangedAreasAreWherePiecesDifferInOrder) {
    struct Case {
        const char* what;
        const char* before;
        const char* after;
        float pixelsPerRectangle;
        std::vector<Rect> areas;
    };
    // Joining the areas of a and d gives 920 x 100 = 92000 pixels instead of 20000. Those 72000
    // extra pixels are worth it at 1e6 a rectangle, but not at 0.
    const Case cases[] = {
        {"the same pieces", "wabcd", "wabcd", 0.0f, {}},
        {"one piece changed", "wabcd", "wabCd", 0.0f, {{800, 800, 100, 100}}},
        {"a piece added between others", "wacd", "wabcd", 0.0f, {{50, 50, 100, 100}}},
        {"a piece taken out", "wabcd", "wacd", 0.0f, {{50, 50, 100, 100}}},
        // Only where the first lies: that is where the two overlap.
        {"overlapping pieces drawn in the other order", "wabc", "wbac", 0.0f, {{0, 0, 100, 100}}},
        {"changes far apart, each its own area",
         "wabcd",
         "wAbcD",
         0.0f,
         {{0, 0, 100, 100}, {820, 0, 100, 100}}},
        {"changes far apart, joined when an area costs more", "wabcd", "wAbcD", 1e6f, {{0, 0, 920, 100}}},
        {"what lies past the frame is left out", "wa", "Wa", 0.0f, {{0, 0, 1000, 1000}}},
        {"every piece new",
         "abc",
         "de",
         0.0f,
         {{0, 0, 150, 150}, {0, 900, 100, 100}, {800, 800, 100, 100}, {820, 0, 100, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Rect> areas = DrawRecord::changedAreas(recordOf(c.before), recordOf(c.after),
                                                           {1000, 1000}, c.pixelsPerRectangle, 4);
        // The expected areas are listed by left edge, then by lower y, so the result is sorted
        // likewise and its own order does not matter.
        std::sort(areas.begin(), areas.end(), [](const Rect& l, const Rect& r) {
            return l.minX() != r.minX() ? l.minX() < r.minX() : l.minY() < r.minY();
        });
        EXPECT_EQ(areas, c.areas);
    }
}

TEST(DrawRecordTest, NoMoreAreasThanAllowed) {
    // Without the tighter limit these changes make four areas, as a and b overlap and the others
    // lie apart; a limit of 2 forces further joining.
    const std::vector<Rect> areas =
        DrawRecord::changedAreas(recordOf("abcde"), recordOf("ABCDE"), {1000, 1000}, 0.0f, 2);
    EXPECT_EQ(areas.size(), 2u);
    float covered = 0.0f;
    for (const Rect& area : areas)
        covered += area.size.width * area.size.height;
    // Five pieces of 10000 pixels, less the 2500 that a and b share, make 47500.
    EXPECT_GE(covered, 5 * 100.0f * 100.0f - 50.0f * 50.0f) << "every change inside";
}

// A piece's vertices are fingerprinted a block of words at a time: a change of any bit, or of the same
// bit in any two words (a sign flipping in two coordinates), is a change of the fingerprint, whatever
// the block or the tail it falls in.
TEST(DrawRecordTest, AFingerprintChangesWithEveryBitAndEveryPairOfWords) {
    constexpr std::size_t kWords = 13; // a block of four words, another, and a tail of five
    std::uint64_t words[kWords];
    for (std::size_t i = 0; i < kWords; ++i)
        words[i] = 0x3f8000003f000000ull * (i + 1);
    const auto fingerprint = [&words] {
        DrawRecord::Fingerprint print;
        print.add(words, sizeof words);
        return print.value();
    };
    const std::uint64_t original = fingerprint();
    for (std::size_t bit = 0; bit < 64; ++bit) {
        const std::uint64_t flip = 1ull << bit;
        for (std::size_t i = 0; i < kWords; ++i) {
            words[i] ^= flip;
            EXPECT_NE(fingerprint(), original) << "word " << i << ", bit " << bit;
            for (std::size_t j = i + 1; j < kWords; ++j) {
                words[j] ^= flip;
                EXPECT_NE(fingerprint(), original) << "words " << i << " and " << j << ", bit " << bit;
                words[j] ^= flip;
            }
            words[i] ^= flip;
        }
    }
    EXPECT_EQ(fingerprint(), original);
}

} // namespace
