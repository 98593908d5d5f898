/*
 * Shows a ReportWindow model as a panel of overlay nodes and feeds presses back to it. A triggered
 * button calls the model, the model dispatches changed, and refresh copies its labels, opacities
 * and enabled flags onto the buttons. Positions and sizes are set separately, by build, once the
 * panel has a stage. One model is shown at a time, and it must stay alive until drop has
 * unsubscribed from it.
 */
#include "game/ReportWindowOverlay.hpp"

#include "engine/device/OverlayButton.hpp"
#include "engine/device/OverlayLayer.hpp"
#include "engine/device/OverlayRect.hpp"
#include "engine/device/OverlayStage.hpp"
#include "engine/device/OverlayText.hpp"
#include "game/ReportWindow.hpp"

namespace game {

ReportWindowOverlay::ReportWindowOverlay(eng::OverlayNode& container) : container_(container) {}

ReportWindowOverlay::~ReportWindowOverlay() {
    // The changed listener captures this, so it has to be removed before the view goes, as the
    // model may live on.
    drop();
}

void ReportWindowOverlay::open(ReportWindow& window) {
    // Opening over an earlier window first unsubscribes from that model and takes its panel down.
    drop();
    window_ = &window;
    changedId_ = window.changed.add([this] { refresh(); });

    panel_ = std::make_shared<eng::OverlayLayer>();
    background_ = std::make_shared<eng::OverlayRect>(0, 0, WINDOW_COLOR);
    // The panel is modal: touches on it never reach the game below.
    background_->setBlocking(true);
    // The font size here, like the zero sizes of the rectangle and buttons, holds only until build
    // sets the real values.
    text_ = std::make_shared<eng::OverlayText>(window.text(), "Verdana", 12, 0xFFFFFF);
    text_->setAlign(eng::OverlayText::Align::Center);
    text_->setWordWrap(true);
    send_ = std::make_shared<eng::OverlayButton>(0, 0, std::string(ReportWindow::SEND));
    close_ = std::make_shared<eng::OverlayButton>(0, 0, std::string(ReportWindow::CLOSE));
    // Send also takes a touch that ends on it; Close wants a click or a tap.
    send_->setTriggersOnAnyEnd(true);
    for (const auto& button : {send_, close_}) button->label().setBold(true);
    send_->triggered.add([this] {
        if (window_) window_->pressSend();
    });
    close_->triggered.add([this] {
        if (window_) window_->pressClose();
    });
    panel_->add(background_);
    panel_->add(text_);
    panel_->add(send_);
    panel_->add(close_);
    // Connected before the panel joins the container, because joining the stage is what triggers
    // the layout.
    panel_->addedToStage.add([this] { build(); });
    container_.add(panel_);
    // The model may already have been pressed before it was opened, so its current state replaces
    // the buttons' initial labels.
    refresh();
}

void ReportWindowOverlay::build() {
    const auto* stage = panel_ ? panel_->stage() : nullptr;
    if (!stage) return;
    const auto l = ReportWindow::layout(stage->width(), stage->height());
    // The panel sits where the window lies on the stage, its parts relative to its top-left.
    const double gx = panel_->parent() ? panel_->parent()->globalX() : 0;
    const double gy = panel_->parent() ? panel_->parent()->globalY() : 0;
    // The layout is in stage coordinates, so the parent's offset is taken off: a window at x 140
    // under a parent at 20 gets a local x of 120.
    panel_->setPosition(l.window.x - gx, l.window.y - gy);
    background_->setSize(l.window.w, l.window.h);
    background_->setBorder(BORDER_COLOR, l.border);
    text_->setPosition(l.text.x - l.window.x, l.text.y - l.window.y);
    text_->setBoxSize(l.text.w, l.text.h);
    text_->setSize(l.textSize);
    const auto place = [&](eng::OverlayButton& button, const ReportWindow::Rect& r) {
        button.setPosition(r.x - l.window.x, r.y - l.window.y);
        button.setSize(r.w, r.h);
        button.setBorder(BORDER_COLOR, l.border);
        button.label().setSize(l.labelSize);
    };
    place(*send_, l.send);
    place(*close_, l.close);
}

void ReportWindowOverlay::refresh() {
    if (!window_ || !panel_) return;
    send_->label().setText(window_->sendLabel());
    close_->label().setText(window_->closeLabel());
    send_->label().setAlpha(window_->sendLabelAlpha());
    close_->label().setAlpha(window_->closeLabelAlpha());
    send_->setEnabled(window_->sendEnabled());
    close_->setEnabled(window_->closeEnabled());
}

void ReportWindowOverlay::close(ReportWindow& window) {
    // A close for a model that is not the one shown leaves the current panel alone.
    if (&window == window_) drop();
}

void ReportWindowOverlay::drop() {
    // The id belongs to this model's signal, so the listener is removed before the pointer is
    // cleared. With nothing open, drop does nothing, which lets open and the destructor call it
    // freely.
    if (window_) window_->changed.remove(changedId_);
    window_ = nullptr;
    if (panel_) panel_->removeFromParent();
    panel_.reset();
    background_.reset();
    text_.reset();
    send_.reset();
    close_.reset();
}

}  // namespace game
