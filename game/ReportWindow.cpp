/*
 * Keeps the state of the report window and computes its geometry, drawing nothing itself. A press
 * changes labels, opacities and enabled flags, dispatches changed so that a view can redraw, and
 * then runs the owner's callback. The owner reports progress through sendingFeedback and
 * sentFeedback, which touch the Send label alone. No button is ever enabled again, so one window
 * runs each callback at most once.
 */
#include "game/ReportWindow.hpp"

#include <algorithm>

namespace game {

ReportWindow::ReportWindow(std::function<void()> onSend, std::function<void()> onClose, std::string message)
    : onSend_(std::move(onSend)), onClose_(std::move(onClose)), message_(std::move(message)) {}

std::string ReportWindow::text() const {
    const std::string twoLines = std::string(ENDL) + std::string(ENDL);
    return "Oh no, we are sorry! The game found an error and we would like to know about it." + twoLines +
           " Error: " + message_ + twoLines + "Please, send us the full error log so we can fix it!" +
           twoLines + "We recomend restarting the game, otherwise it might not work properly.";
}

void ReportWindow::pressSend() {
    if (!sendEnabled_) return;
    // Cleared before the callback runs, so a second press, even one made from inside it, stops at
    // the guard.
    sendEnabled_ = false;
    sendLabel_ = SENDING;
    sendAlpha_ = 0.5;
    changed.dispatch();
    if (onSend_) onSend_();
}

void ReportWindow::pressClose() {
    if (!closeEnabled_) return;
    // Closing also blocks Send, whereas pressSend leaves Close enabled, so the window can be
    // dismissed while a report is under way.
    sendEnabled_ = false;
    closeEnabled_ = false;
    closeLabel_ = CLOSING;
    sendAlpha_ = 0.5;
    closeAlpha_ = 0.5;
    changed.dispatch();
    // The callback may drop the last owner of this window: nothing of it is touched afterwards.
    const auto onClose = onClose_;
    if (onClose) onClose();
}

void ReportWindow::sendingFeedback() {
    sendLabel_ = SENDING;
    changed.dispatch();
}

void ReportWindow::sentFeedback(std::string_view reply) {
    sendLabel_ = isPositiveReply(reply) ? SENT : ERROR;
    changed.dispatch();
}

// On a 1000 x 800 stage s is 720 and m is 36: the window starts at (140, 40) and the buttons are
// 306 x 108 at y 616, ending at 724, one margin above the window's bottom edge.
ReportWindow::Layout ReportWindow::layout(double stageWidth, double stageHeight) {
    Layout l;
    const double s = WINDOW_SIZE_RATIO * std::min(stageWidth, stageHeight);
    const double m = WINDOW_MARGIN_RATIO * s;
    l.window = {(stageWidth - s) / 2, (stageHeight - s) / 2, s, s};
    l.margin = m;
    l.text = {l.window.x + m, l.window.y + m, s - 2 * m, TEXT_HEIGHT_RATIO * s};
    l.textSize = 0.025 * stageHeight;
    const double bw = (s - 3 * m) / 2;
    const double bh = s - 3 * m - TEXT_HEIGHT_RATIO * s;
    const double top = l.window.y + TEXT_HEIGHT_RATIO * s + 2 * m;
    l.send = {l.window.x + m, top, bw, bh};
    l.close = {l.window.x + s - m - bw, top, bw, bh};
    l.labelSize = 0.4 * bh;
    l.border = m / 3;
    return l;
}

bool ReportWindow::isPositiveReply(std::string_view reply) {
    std::size_t i = 0;
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (i < reply.size() && blank(reply[i])) ++i;
    bool negative = false;
    if (i < reply.size() && (reply[i] == '+' || reply[i] == '-')) negative = reply[i++] == '-';
    // Only whether the value is above 0 matters, so no digit string can overflow: look for a non-zero digit.
    bool nonZero = false;
    // Stops at the first other character: " +07x" is positive, while "000", "-5" and an empty
    // reply are not.
    for (; i < reply.size() && reply[i] >= '0' && reply[i] <= '9'; ++i) nonZero = nonZero || reply[i] != '0';
    return nonZero && !negative;
}

}  // namespace game
