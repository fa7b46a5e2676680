/*
 * Splits loading an image into one decode and many small uploads. start() decodes the whole
 * picture into a CPU buffer, and repeated advance() calls copy bands from it into the texture,
 * with nextRow_ marking the progress.
 */
#include "engine/render/TextureLoad.h"

#include "engine/core/Log.h"
#include "engine/render/ImageDecoder.h"

#include <algorithm>
#include <cstring>

namespace engine {

std::unique_ptr<TextureLoad> TextureLoad::start(const std::string& filePath) {
    std::unique_ptr<TextureLoad> load(new TextureLoad());
    const auto onSize = [&load](int width, int height, std::string& error) {
        load->texture_ = GlTexture::forRows(width, height, error);
        if (!load->texture_)
            return false;
        load->rows_.reset(
            new std::uint8_t[static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4]);
        return true;
    };
    // Uses the texture's width and the buffer that onSize creates, so the size must be reported
    // before any rows.
    const auto onRows = [&load](int firstRow, int rowCount, std::uint8_t* rgba) {
        const std::size_t rowBytes = static_cast<std::size_t>(load->texture_->width()) * 4;
        std::memcpy(load->rows_.get() + static_cast<std::size_t>(firstRow) * rowBytes, rgba,
                    static_cast<std::size_t>(rowCount) * rowBytes);
    };
    std::string error;
    if (!ImageDecoder::readFile(filePath, onSize, onRows, error)) {
        Log::error("Cannot load image " + filePath + ": " + error);
        return nullptr;
    }
    return load;
}

bool TextureLoad::advance(std::size_t bytes) {
    if (!texture_)
        return true;
    const int height = texture_->height();
    const std::size_t rowBytes = static_cast<std::size_t>(texture_->width()) * 4;
    // At least one row, so even a tiny budget makes progress. With 1048576 bytes and a 2048-pixel
    // width, a row is 8192 bytes and a band 128 rows; a 300-row picture goes in as 128, 128 and
    // 44.
    const std::size_t wanted = std::max<std::size_t>(bytes / std::max<std::size_t>(rowBytes, 1), 1);
    const auto rowCount = static_cast<int>(
        std::min<std::size_t>(wanted, static_cast<std::size_t>(std::max(height - nextRow_, 0))));
    if (rowCount > 0)
        texture_->addRows(nextRow_, rowCount, rows_.get() + static_cast<std::size_t>(nextRow_) * rowBytes);
    nextRow_ += rowCount;
    if (nextRow_ < height)
        return false;
    texture_->finishRows();
    rows_.reset();
    return true;
}

} // namespace engine
