#pragma once

#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.hpp"
#include "engine/device/FormFields.hpp"
#include "game/ReportWindow.hpp"
#include "game/ReportWindowView.hpp"

namespace eng {
class FormPoster;
class OverlayNode;
}  // namespace eng

namespace game {

class Session;

/// The error report: a log of the last messages of the run, a window offering to send it when a step fails,
/// and at most one report a run posted to the makers' host.
class ReportSystem final {
  public:
    static constexpr int DEFAULT_MAX_MSGS = 25;
    static constexpr std::string_view PATH = "/contact/sendmailgame.php";
    static constexpr std::string_view SUBJECT = "BUG REPORT";
    static constexpr std::string_view MAIL = "fromthegame";

    /// One report as it was posted.
    struct Post {
        std::string url;
        /// The URL's path, PATH.
        std::string path;
        eng::FormFields fields;
    };

    ReportSystem() = delete;

    /// Keeps the last maxMsgs messages from now on and opens windows in container (none: the model only); the
    /// log starts empty, the count goes on.
    static void config(int maxMsgs, std::shared_ptr<ReportWindowView> container);
    /// The same with windows drawn on an overlay node (the native stage), which outlives the report's use.
    static void config(int maxMsgs, eng::OverlayNode& container);
    /// Logs a message, unless a window is open.
    static void message(const std::string& text);
    /// Logs the text and opens the window showing it, unless a window is open.
    static void error(const std::string& text);
    /// The same, logging the text with the error's own text on the next line.
    static void error(const std::string& text, const std::exception& err);

    /// The makers' host, e.g. "https://host"; none by default (a report then fails like a failed transfer).
    /// Plain http:// is used only with allowHttp.
    static void setHost(std::string host, bool allowHttp = false);
    /// The poster the report goes through (default: libcurl, made at the first send).
    static void setPoster(std::shared_ptr<eng::FormPoster> poster);
    /// The poster in use, or null before the first send without one set.
    static std::shared_ptr<eng::FormPoster> poster();
    /// Delivers a finished post's reply; the main loop calls it between frames.
    static void update();

    /// Messages logged in the run, those dropped from the log included.
    static int msgCount();
    /// The kept messages, oldest first.
    static const std::deque<std::string>& msgs();
    /// The open window, or null.
    static std::shared_ptr<ReportWindow> currentWindow();
    /// Whether this run has made its report request.
    static bool requestMade();
    /// The report's text as it would be sent now.
    static std::string reportText();
    /// Each report as it is posted.
    static eng::Signal<const Post&>& posted();

    /// Starts the service in the session, which owns it.
    static void startIn(Session& session);

  private:
    static void openWindow(const std::string& text);
    static void closeWindow();
    static void send();
};

}  // namespace game
