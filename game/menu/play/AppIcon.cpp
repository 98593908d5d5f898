/*
 * Assembles a chapter icon around its picture's centre and turns a touch on it into a click sound
 * and the caller's action. The constructor leaves the picture, name and stars transparent; appear
 * must be called to fade them in and to let hitTest accept touches. A locked entry gets the locked
 * picture, no stars and no stored action.
 */
#include "game/menu/play/AppIcon.hpp"

#include "engine/anim/Clock.hpp"
#include "engine/display/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TouchEvent.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/menu/MenuDefaults.hpp"
#include "game/menu/MenuScreen.hpp"
#include "game/menu/play/HighscoreSmallStarGroup.hpp"

namespace game {

AppIcon::AppIcon(const LevelEntry& levelEntry, std::function<void()> action, bool showStars)
    : levelName_(levelEntry.levelName),
      texture_(levelEntry.unlocked() ? levelEntry.levelTexture : levelEntry.levelTextureLocked),
      unlocked_(levelEntry.unlocked()) {
    picture_ = MenuDefaults::getNamedImage(texture_);
    // A missing picture is an invisible point: nothing reads its size.
    const bool found = picture_->visible();
    const double w = found ? picture_->width() : 0, h = found ? picture_->height() : 0;
    // A pivot in the middle makes the icon's origin the picture's centre; the label and star
    // positions below are measured from it.
    picture_->setPivotX(w / 2);
    picture_->setPivotY(h / 2);
    picture_->setAlpha(0);
    addChild(picture_);

    // For a picture 40 px high the label's y is -20 + 25 - 25 = -20, which puts the middle of its
    // 50 px box at 5.
    label_ = std::make_shared<eng::Label>(levelName_, MenuDefaults::getDefaultTextFormat(8), LABEL_WIDTH,
                                          LABEL_HEIGHT);
    label_->setTouchable(false);
    // Centred on the icon, its centre 25 px below the icon's top edge.
    label_->setPosition(-LABEL_WIDTH / 2, -h / 2 + 25 - LABEL_HEIGHT / 2);
    label_->setAlpha(0);
    addChild(label_);

    if (unlocked_) {
        whatToDo_ = std::move(action);
        if (showStars) {
            stars_ = std::make_shared<HighscoreSmallStarGroup>(levelEntry.getNStars(), false, 3);
            stars_->setAlpha(0);
            const auto box = stars_->bounds();
            stars_->setPosition(-box.width / 2, -h / 2 - 2);
            addChild(stars_);
        }
    } else {
        setTouchable(false);
    }
}

// The picture fades in over 0.25 s while the name only reaches 0.1; then the name and the stars
// rise to full over another 0.5 s.
void AppIcon::appear() {
    appeared_ = true;
    MenuScreen::tweenAlpha(picture_, picture_->alpha(), 1, 0.25);
    auto labelIn = MenuScreen::tweenAlpha(label_, label_->alpha(), 0.1, 0.25);
    std::weak_ptr<eng::Label> label = label_;
    std::weak_ptr<HighscoreSmallStarGroup> stars = stars_;
    labelIn->setOnComplete([label, stars] {
        if (auto l = label.lock()) MenuScreen::tweenAlpha(l, 0.1, 1, 0.5);
        if (auto s = stars.lock()) MenuScreen::tweenAlpha(s, 0, 1, 0.5);
    });
}

eng::DisplayObject* AppIcon::hitTest(eng::Point local) {
    // An icon not yet fading in cannot be seen: a touch meant for what lay there before passes by.
    if (!visible() || !touchable() || !appeared_) return nullptr;
    // Only the picture's box counts, so the wide name box and the stars do not enlarge the touch
    // area.
    const auto box = picture_->bounds(this);
    return box.contains(local.x, local.y) ? this : nullptr;
}

void AppIcon::handleTouch(eng::TouchEvent& event) {
    if (!unlocked_ || event.phase() != eng::TouchPhase::Began) return;
    event.stop();
    SoundSystemProxy::playSound(MenuDefaults::CLICK_SOUND);
    if (whatToDo_) whatToDo_();
}

}  // namespace game
