#pragma once

#include "engine/render/GlTexture.h"
#include "engine/render/LabelRasterizer.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Rasterised label pictures packed into shared texture pages, so that many labels draw from one
// texture and batch together. Pictures are found again by their cache key; when every page is full,
// the page least recently drawn from is emptied and reused. The first page starts short (a screen's
// labels seldom fill a whole page) and, when full, is made twice as tall, up to the page size, before
// another page is made: emptied, since its pictures live only in the texture, so they are rasterised
// again the next time they are drawn.
class LabelAtlas {
public:
    struct Entry {
        const GlTexture* texture = nullptr;
        float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f; // top-left and bottom-right texture coordinates
        int width = 0;                                    // pixels
        int height = 0;
        float left = 0.0f; // placement in the label, as in LabelRasterizer::Bitmap
        float top = 0.0f;
    };

    explicit LabelAtlas(int pageSize = 1024, std::size_t maxPages = 4, int firstPageHeight = 256);

    // The entry of `key`, marked as used in `frame`; null when it is not in the atlas.
    const Entry* find(const std::string& key, unsigned long frame);
    // Stores a picture. `beforeReuse` runs before a page is emptied or made taller to make room
    // (pending draws may still sample it; the entries found before are gone after). Null when the
    // picture is larger than any texture the GPU takes.
    const Entry* insert(const std::string& key, const LabelRasterizer::Bitmap& bitmap, unsigned long frame,
                        const std::function<void()>& beforeReuse);

    std::size_t pageCount() const { return pages_.size(); }
    std::size_t entryCount() const { return entries_.size(); }
    void clear();

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };
    struct Page {
        std::unique_ptr<GlTexture> texture;
        std::vector<Shelf> shelves;
        int usedHeight = 0;
        bool single = false; // made for one picture too large for a shared page
        unsigned long lastUsedFrame = 0;
        std::vector<std::string> keys;
    };
    struct Stored {
        Entry entry;
        Page* page = nullptr;
    };

    // Finds room for a w x h rectangle (padding included) on `page`; false when there is none.
    static bool allocate(Page& page, int width, int height, int& x, int& y);
    std::unique_ptr<Page> makePage(int width, int height, bool single) const;
    // Drops the page's pictures and gives it a new, empty texture `height` texels tall.
    void empty(Page& page, int height);
    // The height a shared page grows to from `height` to take a picture `pictureHeight` tall.
    int grownHeight(int height, int pictureHeight) const;

    int pageSize_;
    std::size_t maxPages_;
    int firstPageHeight_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<std::string, Stored> entries_;
};

} // namespace engine
