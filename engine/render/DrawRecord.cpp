#include "engine/render/DrawRecord.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace engine {

namespace {

constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();

// Beyond this many changed pieces they are not joined pair by pair (which costs the cube of their
// number) but all into one rectangle.
constexpr std::size_t kMostPiecesJoinedInPairs = 64;

float areaOf(const Rect& rect) {
    return rect.size.width * rect.size.height;
}

Rect joined(const Rect& a, const Rect& b) {
    const float left = std::min(a.minX(), b.minX());
    const float bottom = std::min(a.minY(), b.minY());
    return {left, bottom, std::max(a.maxX(), b.maxX()) - left, std::max(a.maxY(), b.maxY()) - bottom};
}

// Where each fingerprint comes in a stretch of pieces, in order: one sorted list of (fingerprint,
// place) rather than a list per fingerprint, as every frame drawn where it changed asks.
class Places {
public:
    Places(const std::vector<DrawRecord::Piece>& pieces, std::size_t first, std::size_t end) {
        places_.reserve(end - first);
        for (std::size_t i = first; i < end; ++i)
            places_.emplace_back(pieces[i].fingerprint, i);
        std::sort(places_.begin(), places_.end());
    }
    // The first place at or after `from` of `fingerprint`, or kNowhere.
    std::size_t next(std::uint64_t fingerprint, std::size_t from) const {
        const auto place =
            std::lower_bound(places_.begin(), places_.end(), std::make_pair(fingerprint, from));
        return place == places_.end() || place->first != fingerprint ? kNowhere : place->second;
    }

private:
    std::vector<std::pair<std::uint64_t, std::size_t>> places_;
};

} // namespace

void DrawRecord::Fingerprint::add(const void* bytes, std::size_t count) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    // Every frame fingerprints all of its vertices: four words at a time in four lanes that do not
    // wait on each other, each a multiply-rotate-multiply round, then folded in one by one.
    constexpr std::size_t kLanes = 4;
    constexpr std::size_t kStride = kLanes * sizeof(std::uint64_t);
    if (count >= kStride) {
        std::uint64_t lanes[kLanes] = {value_, value_ ^ 0x9e3779b97f4a7c15ull, ~value_, value_ + count};
        for (; count >= kStride; count -= kStride, at += kStride) {
            for (std::size_t lane = 0; lane < kLanes; ++lane) {
                std::uint64_t word = 0;
                std::memcpy(&word, at + lane * sizeof word, sizeof word);
                const std::uint64_t mixed = lanes[lane] + word * 0xc2b2ae3d27d4eb4full;
                lanes[lane] = ((mixed << 31) | (mixed >> 33)) * 0x9e3779b185ebca87ull;
            }
        }
        for (const std::uint64_t lane : lanes)
            add(lane);
    }
    for (; count >= sizeof(std::uint64_t); count -= sizeof(std::uint64_t), at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        add(word);
    }
    if (count > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, count);
        add(word ^ (static_cast<std::uint64_t>(count) << 56));
    }
}

void DrawRecord::Fingerprint::add(std::uint64_t value) {
    // A 64-bit multiply-and-fold mix: every bit of the value reaches every bit of the fingerprint.
    value_ ^= value + 0x9e3779b97f4a7c15ull + (value_ << 6) + (value_ >> 2);
    value_ *= 0xff51afd7ed558ccdull;
    value_ ^= value_ >> 33;
}

std::vector<Rect> DrawRecord::changedAreas(const DrawRecord& before, const DrawRecord& after, Size frame,
                                           float pixelsPerRectangle, std::size_t mostRectangles) {
    const std::vector<Piece>& old = before.pieces_;
    const std::vector<Piece>& now = after.pieces_;
    // What both start and end with is matched without looking further.
    std::size_t first = 0;
    while (first < old.size() && first < now.size() && old[first].fingerprint == now[first].fingerprint)
        ++first;
    std::size_t oldEnd = old.size();
    std::size_t nowEnd = now.size();
    while (oldEnd > first && nowEnd > first && old[oldEnd - 1].fingerprint == now[nowEnd - 1].fingerprint) {
        --oldEnd;
        --nowEnd;
    }

    // Between them, pieces are matched in order: where the two differ, the shorter run of pieces to
    // pass over to meet again is taken as changed. Matched pieces keep their order in both, so a
    // pixel that no unmatched piece touches is drawn by the same pieces in the same order in both.
    std::vector<Rect> changed;
    const Places oldPlaces(old, first, oldEnd);
    const Places nowPlaces(now, first, nowEnd);
    std::size_t i = first;
    std::size_t j = first;
    while (i < oldEnd && j < nowEnd) {
        if (old[i].fingerprint == now[j].fingerprint) {
            ++i;
            ++j;
            continue;
        }
        const std::size_t nowInOld = oldPlaces.next(now[j].fingerprint, i);
        const std::size_t oldInNow = nowPlaces.next(old[i].fingerprint, j);
        if (nowInOld == kNowhere) {
            changed.push_back(now[j++].pixels);
        } else if (oldInNow == kNowhere) {
            changed.push_back(old[i++].pixels);
        } else if (nowInOld - i <= oldInNow - j) {
            for (; i < nowInOld; ++i)
                changed.push_back(old[i].pixels);
        } else {
            for (; j < oldInNow; ++j)
                changed.push_back(now[j].pixels);
        }
    }
    for (; i < oldEnd; ++i)
        changed.push_back(old[i].pixels);
    for (; j < nowEnd; ++j)
        changed.push_back(now[j].pixels);
    return joinedAreas(changed, frame, pixelsPerRectangle, mostRectangles);
}

std::vector<Rect> DrawRecord::joinedAreas(const std::vector<Rect>& rects, Size frame,
                                          float pixelsPerRectangle, std::size_t mostRectangles) {
    // Only what lies on the frame.
    std::vector<Rect> areas;
    for (const Rect& rect : rects) {
        const float left = std::max(rect.minX(), 0.0f);
        const float bottom = std::max(rect.minY(), 0.0f);
        const float right = std::min(rect.maxX(), frame.width);
        const float top = std::min(rect.maxY(), frame.height);
        if (right > left && top > bottom)
            areas.emplace_back(left, bottom, right - left, top - bottom);
    }
    if (areas.size() > kMostPiecesJoinedInPairs) {
        Rect all = areas.front();
        for (const Rect& rect : areas)
            all = joined(all, rect);
        return {all};
    }
    // Join the pair whose joined rectangle adds the fewest pixels, while that is cheaper than another
    // rectangle or there are too many.
    while (areas.size() > 1) {
        std::size_t bestA = 0;
        std::size_t bestB = 1;
        float bestGrowth = std::numeric_limits<float>::infinity();
        for (std::size_t a = 0; a < areas.size(); ++a) {
            for (std::size_t b = a + 1; b < areas.size(); ++b) {
                const float growth = areaOf(joined(areas[a], areas[b])) - areaOf(areas[a]) - areaOf(areas[b]);
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        if (areas.size() <= mostRectangles && bestGrowth > pixelsPerRectangle)
            break;
        areas[bestA] = joined(areas[bestA], areas[bestB]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
    return areas;
}

} // namespace engine
