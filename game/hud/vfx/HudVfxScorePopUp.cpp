#include "game/hud/vfx/HudVfxScorePopUp.hpp"

#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/ui/Label.hpp"
#include "game/FingerAssets.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/menu/MenuDefaults.hpp"
#include "game/utils/StringOperations.hpp"

namespace game {

HudVfxScorePopUp::HudVfxScorePopUp(Key key, const std::string& score, const std::string& clipPrefix,
                                   std::uint32_t color, std::string sound)
    : HUDVFX(key, true),
      text_(StringOperations::separateScoreString(score)),
      color_(color & 0xFFFFFF),
      clipPrefix_(clipPrefix),
      sound_(std::move(sound)) {
    setTouchable(false);
}

void HudVfxScorePopUp::onAdded() {
    // The clip goes on the HUD clock, made now that this HUD's clock is the current one.
    mc_ = FingerAssets::getImageOrClip(clipPrefix_, CLIP_FPS, true, false, false, true);
    mc_->setPivotX(mc_->width() / 2);
    mc_->setPivotY(mc_->height() / 2);
    mc_->setPosition(CLIP_X, CLIP_Y);
    addChild(mc_);
    label_ = MenuDefaults::getDefaultLabel(text_, LABEL_SIZE, color_);
    label_->setBoxSize(LABEL_WIDTH, LABEL_HEIGHT);
    label_->setY(LABEL_Y);
    addChild(label_);
    if (!sound_.empty()) SoundSystemProxy::playSound(sound_);
    // The clip is this effect's own: its signal cannot outlive it.
    if (auto* clip = dynamic_cast<eng::MovieClip*>(mc_.get()))
        clip->completed().add([this] { die(); });
    else
        die();  // a still (or missing) clip has played its last frame at once
}

}  // namespace game
