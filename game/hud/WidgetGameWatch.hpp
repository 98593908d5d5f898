#pragma once

#include <cstdint>
#include <memory>

#include "engine/display/Sprite.hpp"

namespace game {

class HudText;

/// The play clock at the top right of the HUD: the time played, or the time left to par, which switches to
/// seconds and hundredths with a red blink in its last 30 seconds and reads a red "00:00" once par is over.
class WidgetGameWatch final : public eng::Sprite {
  public:
    static constexpr double WIDTH = 30;
    static constexpr double HEIGHT = 10;
    static constexpr double FONT_SIZE = 12;
    static constexpr std::uint32_t COLOR = 0xFFFF34;
    static constexpr std::uint32_t RED = 0xFF1212;
    /// Hundredths above this blink red.
    static constexpr int RED_HUNDREDTHS = 80;
    /// A countdown shows hundredths once whole seconds are at most this.
    static constexpr int HUNDREDTHS_FROM = 30;
    static constexpr const char* UNSTARTED = "--:--";

    WidgetGameWatch();

    /// Shows time seconds; with redMark (a par countdown) the last 30 s show seconds and hundredths.
    void updateTime(double time, bool redMark);
    double currentTime() const { return currentTime_; }
    const HudText& textField() const { return *textField_; }

  private:
    double currentTime_ = 0;
    std::shared_ptr<HudText> textField_;
};

}  // namespace game
