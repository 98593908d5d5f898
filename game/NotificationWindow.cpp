/*
 * Lays one centred, wrapping text field across the full stage width and scales its font and
 * margins with the stage. The constructor only styles the field; build sets the sizes on the
 * addedToStage signal, because they depend on the stage.
 */
#include "game/NotificationWindow.hpp"

#include "engine/device/OverlayStage.hpp"
#include "engine/device/OverlayText.hpp"

namespace game {

NotificationWindow::NotificationWindow()
    : field_(std::make_shared<eng::OverlayText>("", std::string(FONT), 12, 0xFFFFFF)) {
    field_->setAlign(eng::OverlayText::Align::Center);
    field_->setWordWrap(true);
    field_->setAutoHeight(true);
    field_->setBackground(true, BACKGROUND);
    add(field_);
    addedToStage.add([this] { build(); });
}

void NotificationWindow::build() {
    const auto* stage = this->stage();
    if (!stage) return;
    const double w = stage->width();
    const double h = stage->height();
    field_->setPosition(0, 0);
    field_->setWidth(w);
    // On a stage 800 wide and 600 high the font size is 18 and both margins are 80.
    field_->setSize(FONT_SIZE_RATIO * h);
    field_->setMargins(MARGIN_RATIO * w, MARGIN_RATIO * w);
}

void NotificationWindow::setText(const std::string& text) {
    field_->setText(text);
}

const std::string& NotificationWindow::text() const {
    return field_->text();
}

double NotificationWindow::width() const {
    return field_->width();
}

double NotificationWindow::height() const {
    return field_->height();
}

}  // namespace game
