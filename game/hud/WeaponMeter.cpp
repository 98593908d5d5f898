/*
 * Draws a weapon's state as layered children and splits the work between two calls. updateMeter
 * takes the current values, writes the texts, colours and fill, and may start a stretch or a
 * flash; update lets those effects run down with time and shakes the hold digit. Both use
 * oldLevel_, which serves to notice a rise and to size the shake, so updateMeter has to run first.
 */
#include "game/hud/WeaponMeter.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Texture.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/HudText.hpp"
#include "game/utils/ColorOperations.hpp"

namespace game {

WeaponMeter::WeaponMeter(bool isTap) : isTap_(isTap) {
    const std::string name = isTap ? "img_hud_meter_tap" : "img_hud_meter_hold";
    instruction_ = std::make_shared<eng::Image>(HUD::textureOrBlank(name, DEFAULT_ICON, DEFAULT_ICON));
    bright_ = std::make_shared<eng::Image>(HUD::textureOrBlank(name + "_bright", DEFAULT_ICON, DEFAULT_ICON));
    bright_->setAlpha(0);
    const double w = iconWidth();
    const double h = iconHeight();
    levelText_ = std::make_shared<HudText>(HudText::Settings{.width = w + 8,
                                                             .height = h + 7,
                                                             .text = "1",
                                                             .size = DIGIT_SIZE,
                                                             .color = 0xFFFFFF,
                                                             .hAlign = HudText::HAlign::Right,
                                                             .vAlign = HudText::VAlign::Top});
    levelText_->setY(-3.5);
    // Built for the tap meter too, though not shown there, so updateMeter can set it without a
    // check.
    miniLevelText_ = std::make_shared<HudText>(HudText::Settings{.width = w + 18,
                                                                 .height = h + 7,
                                                                 .text = "1",
                                                                 .size = POWER_SIZE,
                                                                 .color = 0xFFFFFF,
                                                                 .hAlign = HudText::HAlign::Right,
                                                                 .vAlign = HudText::VAlign::Center});
    miniLevelText_->setY(-4);
    // One pixel high, its vertical middle 1.5 px above the icon's bottom, scaled from its left end.
    fill_ = std::make_shared<eng::Quad>(w - 2, 1, 0xFFFFFF);
    fill_->setPosition(1, h - 2);
    addChild(instruction_);
    addChild(fill_);
    addChild(levelText_);
    if (!isTap_) addChild(miniLevelText_);
    addChild(bright_);
    setTouchable(false);
}

double WeaponMeter::iconHeight() const {
    return instruction_->texture()->height();
}

double WeaponMeter::iconWidth() const {
    return instruction_->texture()->width();
}

void WeaponMeter::updateMeter(int weaponLevel, std::uint32_t weaponColor, int level, double value) {
    value = std::min(value, 1.0);
    // Compared before the fill is rewritten below, while its scale still holds the previous value:
    // a hold meter going from 0.4 to 0.5 stretches, a steady or falling one does not.
    if (showGrowth_ && value > fill_->scaleX()) instruction_->setScaleX(GROWTH_SCALE);
    if (isTap_)
        fill_->setScaleX(weaponLevel == 0 ? 0 : 1);
    else
        fill_->setScaleX(value);
    std::uint32_t color = weaponColor & 0xFFFFFF;
    if (level == 0) color = ColorOperations::compose(color, 0x000000, DIM);
    // oldLevel_ starts at 1000, so the first call stores an ordinary level without a flash; after
    // that, 1 to 2 flashes and 2 to 1 does not.
    if (level > oldLevel_) bright_->setAlpha(BRIGHT_ALPHA);
    oldLevel_ = level;
    if (color != instruction_->tint()) {
        instruction_->setTint(color);
        levelText_->setColor(color);
        fill_->setColor(color);
        miniLevelText_->setColor(color);
    }
    levelText_->setText(std::to_string(level));
    miniLevelText_->setText("/" + std::to_string(weaponLevel));
}

void WeaponMeter::update(double dt) {
    // The stretch loses 1 per second, so 1.1 is back to 1 after 0.1 s; the floor stops a long
    // frame from squeezing the icon.
    instruction_->setScaleX(std::max(1.0, instruction_->scaleX() - dt));
    bright_->setScaleX(instruction_->scaleX());
    // From 0.999 at 4 per second, the flash lasts about a quarter of a second.
    if (bright_->alpha() > 0) bright_->setAlpha(bright_->alpha() - BRIGHT_FADE * dt);
    if (!isTap_) {
        // Level 3 gives 1.125 px either way. The offset is drawn anew around 0, so it does not
        // build up, and at level 1 or less the digit returns to 0.
        const double reach = oldLevel_ > 1 ? JITTER * oldLevel_ : 0;
        levelText_->setX(reach > 0 ? (eng::random01() * 2 - 1) * reach : 0);
    }
}

}  // namespace game
