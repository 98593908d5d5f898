#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Signal.hpp"

namespace game {

/// The error report's window as a model: the text it shows, its Send and Close buttons with their labels, and
/// the layout the overlay draws it with.
class ReportWindow final {
  public:
    static constexpr double WINDOW_SIZE_RATIO = 0.9;
    static constexpr double WINDOW_MARGIN_RATIO = 0.05;
    static constexpr double TEXT_HEIGHT_RATIO = 0.7;
    static constexpr std::string_view ENDL = "\n";

    static constexpr std::string_view SEND = "Send";
    static constexpr std::string_view SENDING = "Sending";
    static constexpr std::string_view SENT = "Sent";
    static constexpr std::string_view ERROR = "Error";
    static constexpr std::string_view CLOSE = "Close";
    static constexpr std::string_view CLOSING = "Closing";

    struct Rect {
        double x = 0, y = 0, w = 0, h = 0;
    };
    /// Where everything lies on a stage of W x H device pixels.
    struct Layout {
        Rect window;
        double margin = 0;
        Rect text;
        double textSize = 0;
        Rect send;
        Rect close;
        double labelSize = 0;
        double border = 0;
    };

    /// A window showing the failing step's message; the callbacks run when Send and Close are pressed.
    ReportWindow(std::function<void()> onSend, std::function<void()> onClose, std::string message);

    /// The failing step's message.
    const std::string& message() const { return message_; }
    /// The whole text shown in the window.
    std::string text() const;

    const std::string& sendLabel() const { return sendLabel_; }
    const std::string& closeLabel() const { return closeLabel_; }
    double sendLabelAlpha() const { return sendAlpha_; }
    double closeLabelAlpha() const { return closeAlpha_; }
    bool sendEnabled() const { return sendEnabled_; }
    bool closeEnabled() const { return closeEnabled_; }

    /// Send was clicked or touched: it stops reacting, reads "Sending" at half opacity, and the send callback
    /// runs.
    void pressSend();
    /// Close was clicked or tapped: both stop reacting, "Closing", both labels at half opacity, then the
    /// close callback.
    void pressClose();
    /// The Send label reads "Sending".
    void sendingFeedback();
    /// The Send label reads "Sent" for a positive reply, else "Error".
    void sentFeedback(std::string_view reply);

    /// Dispatched after every change of a label (the view redraws).
    eng::Signal<> changed;

    static Layout layout(double stageWidth, double stageHeight);
    /// Whether a reply reads as a base-10 integer above 0 (leading blanks skipped, the rest ignored).
    static bool isPositiveReply(std::string_view reply);

  private:
    std::function<void()> onSend_;
    std::function<void()> onClose_;
    std::string message_;
    std::string sendLabel_{SEND};
    std::string closeLabel_{CLOSE};
    double sendAlpha_ = 1;
    double closeAlpha_ = 1;
    bool sendEnabled_ = true;
    bool closeEnabled_ = true;
};

}  // namespace game
