#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Signal.hpp"
#include "engine/device/OverlayNode.hpp"

namespace eng {

class OverlayText;

/// A button of the overlay: a box filled by state (normal, pointer over, pressed) with an optional border and
/// a centred label. Its box is the area that takes the pointer. It triggers on the end of a press over it.
class OverlayButton final : public OverlayNode {
  public:
    enum class State { Normal, Over, Pressed };

    static constexpr std::uint32_t kNormalColor = 0x444444;
    static constexpr std::uint32_t kOverColor = 0xAAAAAA;
    static constexpr std::uint32_t kPressedColor = 0xFFFFFF;
    /// The label's default size, as a fraction of the button's height.
    static constexpr double kLabelSizeRatio = 0.4;

    /// A w x h button; the label is "Verdana", white, centred both ways, 0.4 of the height.
    OverlayButton(double width, double height, const std::string& label = "");

    /// Fires when a press ends over the enabled button.
    Signal<> triggered;

    double width() const override { return width_; }
    double height() const override { return height_; }
    /// Resizes the box and the label's box with it.
    void setSize(double width, double height);
    /// The fills of the three states.
    void setColors(std::uint32_t normal, std::uint32_t over, std::uint32_t pressed);
    std::uint32_t colorOf(State s) const;
    /// A border of a colour and width in px around every state (0: none).
    void setBorder(std::uint32_t rgb, double width);
    /// The label: a child text the size of the button, never taking the pointer.
    OverlayText& label() const { return *label_; }

    /// A disabled button ignores the pointer and shows its normal fill.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// When on, a touch that ends over the button triggers it even if it began elsewhere; when off (the
    /// default) the press must also have begun on it, as a click or a tap.
    bool triggersOnAnyEnd() const { return anyEnd_; }
    void setTriggersOnAnyEnd(bool on) { anyEnd_ = on; }
    State state() const;

  protected:
    void drawSelf(Renderer& renderer, double gx, double gy, double alpha) override;
    bool takesPointer() const override { return enabled_; }
    void pointerNotice(OverlayPhase phase, const OverlayNode* target) override;

  private:
    double width_;
    double height_;
    std::uint32_t colors_[3] = {kNormalColor, kOverColor, kPressedColor};
    std::uint32_t borderColor_ = 0;
    double borderWidth_ = 0;
    std::shared_ptr<OverlayText> label_;
    bool enabled_ = true;
    bool anyEnd_ = false;
    bool over_ = false;
    bool armed_ = false;
};

}  // namespace eng
