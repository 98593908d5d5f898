#pragma once

namespace game {

class ReportWindow;

/// Draws the error report's window (the native overlay implements it); the window's buttons call
/// `pressSend` and `pressClose` of the model, and its `changed` signal asks for a redraw.
class ReportWindowView {
  public:
    virtual ~ReportWindowView() = default;
    /// Puts the window on the stage; the model outlives the matching `close`.
    virtual void open(ReportWindow& window) = 0;
    /// Takes the window off the stage.
    virtual void close(ReportWindow& window) = 0;
};

}  // namespace game
