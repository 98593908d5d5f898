/*
 * Turns a target number of hearts into per-frame motion. The setter only stores the target; update
 * then grows the fills below it and shrinks those from it onward, making missing hearts as it
 * goes. Outlines are placed once and never move, so only the fills show the change.
 */
#include "game/hud/LifeBar.hpp"

#include <algorithm>

#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "game/hud/HUD.hpp"

namespace game {

LifeBar::LifeBar(const std::string& fillTexture, const std::string& borderTexture, std::uint32_t color,
                 int initialLife, bool isVertical)
    : vertical_(isVertical), color_(color & 0xFFFFFF) {
    fillTexture_ = HUD::textureOrBlank(fillTexture, DEFAULT_SIZE, DEFAULT_SIZE);
    borderTexture_ = HUD::textureOrBlank(borderTexture, DEFAULT_SIZE, DEFAULT_SIZE);
    heartWidth_ = borderTexture_->width();
    heartHeight_ = borderTexture_->height();
    for (int i = 0; i < initialLife; ++i) makeHeart();
    setTouchable(false);
}

void LifeBar::makeHeart() {
    // The count before insertion is the new heart's slot: with 11-pixel outlines the third heart
    // sits at 2 * (11 + 2) = 26.
    const auto i = static_cast<double>(hearts_.size());
    auto border = std::make_shared<eng::Image>(borderTexture_);
    auto fill = std::make_shared<eng::Image>(fillTexture_);
    // Each image pivots on its own centre, so fill and outline stay concentric even if their sizes
    // differ.
    for (auto* image : {border.get(), fill.get()}) {
        image->setPivotX(image->texture()->width() / 2);
        image->setPivotY(image->texture()->height() / 2);
        if (vertical_)
            image->setY(i * (heartHeight_ + SPACE_VERTICAL));
        else
            image->setX(i * (heartWidth_ + SPACE_HORIZONTAL));
    }
    border->setTint(0x000000);
    fill->setTint(color_);
    fill->setScale(0);
    addChild(border);
    addChild(fill);
    heartContainers_.push_back(std::move(border));
    hearts_.push_back(std::move(fill));
}

void LifeBar::update(double dt) {
    // Filling: strictly one heart after another, from the first.
    for (int i = 0; i < lifeUnits_; ++i) {
        if (i >= maxNumLives()) makeHeart();
        auto& fill = *hearts_[static_cast<std::size_t>(i)];
        // Undoes the sideways offset left by an earlier drain.
        if (vertical_)
            fill.setX(0);
        else
            fill.setY(0);
        if (fill.scaleX() < 1) {
            // The cap stops the scale at exactly 1: steps of 0.3 give 0.3, 0.6, 0.9, then 1.
            fill.setScale(fill.scaleX() + std::min(FILL_RATE * dt, 1 - fill.scaleX()));
            break;
        }
    }
    // Draining: the lost hearts slide sideways while they thin away; the height stays.
    for (int i = std::max(0, lifeUnits_); i < maxNumLives(); ++i) {
        // A negative target counts as zero here, which keeps the index valid.
        auto& fill = *hearts_[static_cast<std::size_t>(i)];
        if (fill.scaleX() > 0) {
            if (vertical_)
                fill.setX(fill.x() + DRAIN_SLIDE * dt);
            else
                fill.setY(fill.y() + DRAIN_SLIDE * dt);
            fill.setScaleX(std::max(0.0, fill.scaleX() - FILL_RATE * dt));
        } else {
            // Draining shrinks only the x scale, so this clears the height too.
            fill.setScale(0);
        }
    }
}

}  // namespace game
