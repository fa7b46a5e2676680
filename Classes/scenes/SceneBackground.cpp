/*
 * Builds the backdrop sprite from the session's current art folder and fits it to the visible
 * area.
 */
#include "scenes/SceneBackground.h"

#include "state/PlaySession.h"
#include "state/SaveData.h"

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

engine::Sprite* SceneBackground::create() {
    engine::Sprite* background = engine::Sprite::create(PlaySession::current().picture("bg.png"));
    if (!background)
        return nullptr;
    const engine::Size visible = engine::Director::instance().visibleSize();
    const engine::Size pictureSize = background->contentSize();
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(visible.width / 2, visible.height / 2);
    // Each axis has its own factor, so proportions may change: a picture 512 wide over 768 visible
    // is scaled by 1.5 across, whatever its height needs.
    background->setScale(static_cast<float>(1.0 / pictureSize.width * visible.width),
                         static_cast<float>(1.0 / pictureSize.height * visible.height));
    return background;
}
