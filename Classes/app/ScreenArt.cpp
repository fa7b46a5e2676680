#include "app/ScreenArt.h"

#include "scenes/FullScreenLayer.h"
#include "state/PlaySession.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/AssetGroups.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

// Every sprite-sheet frame the game draws (tools/validate_content.py lists the same ones): a sheet
// without one of them would leave a blank where a button or a tile should be.
const char* const sheetFrames[] = {
    "tile_icon.png",      "tile_overlay.png",    "tile_icon_small.png", "tile_overlay_small.png",
    "hand_icon.png",      "back_icon.png",       "game_title.png",      "store_icon.png",
    "settings_icon.png",  "dialog_title_bg.png", "round_star.png",      "button_overlay.png",
    "circle_overlay.png", "tick_icon.png",       "cross_icon.png",
};

// Loads the frames of `sheet`; false, with one logged line, when the sheet is missing, malformed or
// lacks a frame the game draws.
bool loadSpriteSheet(const std::string& sheet) {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    if (!cache.addSheet(sheet))
        return false; // the cache has logged why
    for (const char* frame : sheetFrames) {
        if (!cache.frame(frame)) {
            engine::Log::error("Sprite sheet " + sheet + ": has no frame " + frame);
            return false;
        }
    }
    return true;
}

} // namespace

bool ScreenArt::use(const ResolutionClass& resolution) {
    PlaySession& session = PlaySession::current();
    if (!loadSpriteSheet(resolution.spriteSheet())) {
        // A sheet that lacked a frame has replaced those it had: the frames in use come back.
        if (!session.resourceFolder.empty())
            engine::SpriteFrameCache::instance().addSheet(
                ResolutionClass{session.resourceFolder}.spriteSheet());
        return false;
    }
    engine::Director::instance().setContentScaleFactor(resolution.contentScaleFactor);
    session.resourceFolder = resolution.folder;
    return true;
}

void ScreenArt::frameResized(engine::Size frame) {
    const ResolutionClass wanted = ResolutionClass::forFrameHeight(frame.height);
    if (wanted.folder != PlaySession::current().resourceFolder) {
        if (wanted.folder == fetching_)
            return; // laid out again once that art has come
        fetching_ = wanted.folder;
        resizing_ = true;
        engine::AssetGroups::instance().fetch("art-" + wanted.folder,
                                              [this, wanted](bool here) { arrived(wanted, here); });
        resizing_ = false;
        // On its way: the scene keeps its layout between bars until it comes, to be made again once
        // for both the new shape and the new art.
        if (!fetching_.empty())
            return;
    }
    FullScreenLayer::frameResized();
}

void ScreenArt::arrived(const ResolutionClass& resolution, bool here) {
    if (resolution.folder != fetching_)
        return; // an answer for a class asked for before the last one
    fetching_.clear();
    // The frame may have gone back to the art in use while the files came.
    const float height = engine::Director::instance().frameSize().height;
    bool switched = false;
    if (ResolutionClass::forFrameHeight(height).folder == resolution.folder) {
        if (!here)
            engine::Log::warning("The " + resolution.folder +
                                 " art could not be fetched; the screen keeps the " +
                                 PlaySession::current().resourceFolder + " art");
        switched = here && use(resolution);
        if (switched)
            engine::Log::info("Drawing the " + resolution.folder + " art");
    }
    if (resizing_)
        return; // frameResized lays the scene out
    // The shape and the art together, once no trace is under way; or the shape alone in the art in use.
    if (switched)
        FullScreenLayer::artChanged();
    else
        FullScreenLayer::frameResized();
}
