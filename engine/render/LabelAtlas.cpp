#include "engine/render/LabelAtlas.h"

#include "engine/core/Log.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace engine {

namespace {

// Empty texels around every picture, so linear filtering never picks up a neighbour.
constexpr int kPadding = 1;

} // namespace

LabelAtlas::LabelAtlas(int pageSize, std::size_t maxPages, int firstPageHeight)
    : pageSize_(pageSize), maxPages_(std::max<std::size_t>(1, maxPages)),
      firstPageHeight_(std::clamp(firstPageHeight, 1, pageSize)) {}

const LabelAtlas::Entry* LabelAtlas::find(const std::string& key, unsigned long frame) {
    const auto found = entries_.find(key);
    if (found == entries_.end())
        return nullptr;
    found->second.page->lastUsedFrame = frame;
    return &found->second.entry;
}

std::unique_ptr<LabelAtlas::Page> LabelAtlas::makePage(int width, int height, bool single) const {
    auto page = std::make_unique<Page>();
    // Never cleared: every picture goes up with its empty border, which is all that filtering reads.
    page->texture = std::make_unique<GlTexture>(width, height, GlTexture::Format::LuminanceAlpha);
    page->single = single;
    return page;
}

bool LabelAtlas::allocate(Page& page, int width, int height, int& x, int& y) {
    const int pageWidth = page.texture->width();
    const int pageHeight = page.texture->height();
    if (page.single)
        return false;
    // The lowest shelf that is tall enough without wasting much of its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        if (shelf.height >= height && shelf.height <= height + height / 3 + 2 &&
            shelf.usedWidth + width <= pageWidth && (!best || shelf.height < best->height))
            best = &shelf;
    }
    if (!best) {
        if (page.usedHeight + height > pageHeight || width > pageWidth)
            return false;
        page.shelves.push_back({page.usedHeight, height, 0});
        page.usedHeight += height;
        best = &page.shelves.back();
    }
    x = best->usedWidth;
    y = best->y;
    best->usedWidth += width;
    return true;
}

void LabelAtlas::empty(Page& page, int height) {
    for (const std::string& key : page.keys)
        entries_.erase(key);
    page.keys.clear();
    page.shelves.clear();
    page.usedHeight = 0;
    if (page.texture->height() == height) {
        // The texture is kept: new pictures overwrite the old texels they need, padding included, and
        // GL lets draws already sent sample the old ones. A new texture would put a second page-sized
        // block beside this one for a moment, and leave a hole in the heap after it.
        page.texture->noteTexelsReplaced();
        return;
    }
    const int width = page.texture->width();
    page.texture.reset(); // the old texels go before the new ones are made
    page.texture = std::make_unique<GlTexture>(width, height, GlTexture::Format::LuminanceAlpha);
}

int LabelAtlas::grownHeight(int height, int pictureHeight) const {
    do
        height = std::min(pageSize_, height * 2);
    while (height < pictureHeight && height < pageSize_);
    return height;
}

const LabelAtlas::Entry* LabelAtlas::insert(const std::string& key, const LabelRasterizer::Bitmap& bitmap,
                                            unsigned long frame, const std::function<void()>& beforeReuse) {
    if (const Entry* existing = find(key, frame))
        return existing;
    const int paddedWidth = bitmap.width + 2 * kPadding;
    const int paddedHeight = bitmap.height + 2 * kPadding;

    Page* target = nullptr;
    bool placed = false;
    int x = 0, y = 0;
    const bool fitsSharedPage = paddedWidth <= pageSize_ && paddedHeight <= pageSize_;
    if (fitsSharedPage) {
        for (const auto& page : pages_) {
            if (allocate(*page, paddedWidth, paddedHeight, x, y)) {
                target = page.get();
                placed = true;
                break;
            }
        }
    } else {
        GLint limit = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
        if (paddedWidth > limit || paddedHeight > limit) {
            Log::error("Label picture of " + std::to_string(bitmap.width) + "x" +
                       std::to_string(bitmap.height) + " pixels is larger than the GPU's textures");
            return nullptr;
        }
    }

    if (!target && fitsSharedPage) {
        // A short page grows before another is made.
        const auto shortPage = std::find_if(pages_.begin(), pages_.end(), [this](const auto& page) {
            return !page->single && page->texture->height() < pageSize_;
        });
        if (shortPage != pages_.end()) {
            beforeReuse();
            empty(**shortPage, grownHeight((*shortPage)->texture->height(), paddedHeight));
            target = shortPage->get();
        }
    }
    if (!target) {
        if (pages_.size() >= maxPages_) {
            // Reuse the page drawn from longest ago (single-picture pages are simply dropped).
            auto oldest =
                std::min_element(pages_.begin(), pages_.end(), [](const auto& left, const auto& right) {
                    return left->lastUsedFrame < right->lastUsedFrame;
                });
            beforeReuse();
            if ((*oldest)->single || !fitsSharedPage) {
                for (const std::string& stale : (*oldest)->keys)
                    entries_.erase(stale);
                pages_.erase(oldest);
            } else {
                empty(**oldest, pageSize_);
                target = oldest->get();
            }
        }
        if (!target && fitsSharedPage) {
            int height = pageSize_;
            if (pages_.empty()) {
                height = firstPageHeight_;
                if (height < paddedHeight)
                    height = grownHeight(height, paddedHeight);
            }
            pages_.push_back(makePage(pageSize_, height, false));
            target = pages_.back().get();
        } else if (!target) {
            pages_.push_back(makePage(paddedWidth, paddedHeight, true));
            target = pages_.back().get();
        }
    }
    if (!placed && !target->single && !allocate(*target, paddedWidth, paddedHeight, x, y))
        return nullptr; // cannot happen: an emptied page takes any picture that fits a page

    // Coverage goes into both channels: sampled, a texel is premultiplied white (a, a, a, a). The
    // padding goes up with the picture: a page's texels are undefined until written (a new page is
    // never cleared, and a reused one still holds its old pictures), and filtering samples the padding.
    if (bitmap.width > 0 && bitmap.height > 0) {
        std::vector<std::uint8_t> texels(static_cast<std::size_t>(paddedWidth) * paddedHeight * 2, 0);
        for (int row = 0; row < bitmap.height; ++row) {
            for (int column = 0; column < bitmap.width; ++column) {
                const std::uint8_t coverage =
                    bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width + column];
                const std::size_t texel =
                    static_cast<std::size_t>(row + kPadding) * paddedWidth + column + kPadding;
                texels[2 * texel] = coverage;
                texels[2 * texel + 1] = coverage;
            }
        }
        target->texture->upload(x, y, paddedWidth, paddedHeight, texels.data());
    }
    const int pixelX = x + kPadding;
    const int pixelY = y + kPadding;

    const auto pageWidth = static_cast<float>(target->texture->width());
    const auto pageHeight = static_cast<float>(target->texture->height());
    Entry entry;
    entry.texture = target->texture.get();
    entry.u0 = static_cast<float>(pixelX) / pageWidth;
    entry.v0 = static_cast<float>(pixelY) / pageHeight;
    entry.u1 = static_cast<float>(pixelX + bitmap.width) / pageWidth;
    entry.v1 = static_cast<float>(pixelY + bitmap.height) / pageHeight;
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    entry.left = bitmap.left;
    entry.top = bitmap.top;
    target->lastUsedFrame = frame;
    target->keys.push_back(key);
    return &entries_.insert_or_assign(key, Stored{entry, target}).first->second.entry;
}

void LabelAtlas::clear() {
    entries_.clear();
    pages_.clear();
}

} // namespace engine
