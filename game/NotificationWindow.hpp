#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/device/OverlayNode.hpp"

namespace eng {
class OverlayText;
}

namespace game {

/// The notification bar: one text field across the top of the native stage, in device px, laid out when the
/// window joins the stage.
class NotificationWindow final : public eng::OverlayNode {
  public:
    static constexpr std::string_view FONT = "Courier New";
    static constexpr double FONT_SIZE_RATIO = 0.03;
    static constexpr double MARGIN_RATIO = 0.1;
    static constexpr std::uint32_t BACKGROUND = 0x333333;

    NotificationWindow();

    /// The bar's text (also before the window is on a stage).
    void setText(const std::string& text);
    const std::string& text() const;
    /// The text field itself.
    const eng::OverlayText& field() const { return *field_; }

    double width() const override;
    double height() const override;

  private:
    void build();

    std::shared_ptr<eng::OverlayText> field_;
};

}  // namespace game
