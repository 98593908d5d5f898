#pragma once

#include <memory>

#include "engine/core/Signal.hpp"
#include "game/ReportWindowView.hpp"

namespace eng {
class OverlayButton;
class OverlayNode;
class OverlayRect;
class OverlayText;
}  // namespace eng

namespace game {

/// The error report's window drawn on the native overlay: a bordered panel centred on the stage with the text
/// and the Send and Close buttons, laid out in device px when it joins the stage, above everything before it.
class ReportWindowOverlay final : public ReportWindowView {
  public:
    static constexpr std::uint32_t WINDOW_COLOR = 0x333333;
    static constexpr std::uint32_t BORDER_COLOR = 0xAA3333;

    /// Windows open on top of the container (the native stage), which outlives this view.
    explicit ReportWindowOverlay(eng::OverlayNode& container);
    ~ReportWindowOverlay() override;

    void open(ReportWindow& window) override;
    void close(ReportWindow& window) override;

    /// The open window's parts, null when none is open (tests, the runner).
    const eng::OverlayNode* panel() const { return panel_.get(); }
    const eng::OverlayRect* background() const { return background_.get(); }
    const eng::OverlayText* textArea() const { return text_.get(); }
    eng::OverlayButton* sendButton() const { return send_.get(); }
    eng::OverlayButton* closeButton() const { return close_.get(); }

  private:
    void build();
    void refresh();
    void drop();

    eng::OverlayNode& container_;
    ReportWindow* window_ = nullptr;
    eng::Signal<>::Id changedId_ = 0;
    std::shared_ptr<eng::OverlayNode> panel_;
    std::shared_ptr<eng::OverlayRect> background_;
    std::shared_ptr<eng::OverlayText> text_;
    std::shared_ptr<eng::OverlayButton> send_;
    std::shared_ptr<eng::OverlayButton> close_;
};

}  // namespace game
