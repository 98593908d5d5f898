/*
 * Turns a number of seconds into one of three text forms and rewrites a single text field with it
 * on each call. Hours outrank minutes, and the hundredths form is kept for the end of a countdown.
 */
#include "game/hud/WidgetGameWatch.hpp"

#include <cmath>
#include <string>

#include "game/hud/HudText.hpp"

namespace game {

namespace {

std::string twoDigits(std::int64_t n) {
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

}  // namespace

WidgetGameWatch::WidgetGameWatch() {
    textField_ = std::make_shared<HudText>(HudText::Settings{.width = WIDTH,
                                                             .height = HEIGHT,
                                                             .text = UNSTARTED,
                                                             .size = FONT_SIZE,
                                                             .color = COLOR,
                                                             .hAlign = HudText::HAlign::Center,
                                                             .vAlign = HudText::VAlign::Top});
    addChild(textField_);
    setTouchable(false);
}

void WidgetGameWatch::updateTime(double time, bool redMark) {
    // Time that has run out arrives as a negative number; it is stored as 0, and the return keeps
    // the digits from being worked out from it.
    if (time < 0) {
        currentTime_ = 0;
        textField_->setText("00:00");
        textField_->setColor(RED);
        return;
    }
    currentTime_ = time;
    const auto hours = static_cast<std::int64_t>(std::floor(time / 3600));
    const auto minutes = static_cast<std::int64_t>(std::floor(std::fmod(time, 3600) / 60));
    const auto seconds = static_cast<std::int64_t>(std::floor(std::fmod(time, 60)));
    const auto hundredths = static_cast<std::int64_t>(std::floor(100 * (time - std::floor(time))));
    // 3725 s reads "01:02", hours and minutes with the seconds dropped. In a countdown 30.99 s
    // still shows hundredths, while 31 s reads "00:31".
    if (hours > 0) {
        textField_->setText(twoDigits(hours) + ":" + twoDigits(minutes));
    } else if (minutes > 0 || seconds > HUNDREDTHS_FROM || !redMark) {
        textField_->setText(twoDigits(minutes) + ":" + twoDigits(seconds));
    } else {
        textField_->setText(twoDigits(seconds) + "." + twoDigits(hundredths));
        // 81 to 99 hundredths are red, so 12.875 is red and 12.5 is not; counting down, the blink
        // opens each whole second.
        textField_->setColor(hundredths > RED_HUNDREDTHS ? RED : COLOR);
    }
}

}  // namespace game
