/*
 * Collects messages, opens a report window on an error and posts the collected text as a form when
 * that window asks for it. The state lives in a session slot, so startIn comes first. Both error
 * overloads store through message and then open the window, whose two callbacks lead to send and
 * closeWindow. The reply comes back through the poster, which update polls, and reaches the window
 * only if it is still the open one.
 */
#include "game/ReportSystem.hpp"

#include "engine/core/Random.hpp"
#include "engine/device/CurlFormPoster.hpp"
#include "game/ReportWindowOverlay.hpp"
#include "game/Session.hpp"

namespace game {
namespace {

struct ReportState {
    int maxMsgs = ReportSystem::DEFAULT_MAX_MSGS;
    // Counts each accepted message, also those since dropped from msgs; config clears the list but
    // not this count.
    int msgCount = 0;
    std::deque<std::string> msgs;
    std::shared_ptr<ReportWindowView> container;
    std::shared_ptr<ReportWindow> currentWindow;
    bool requestMade = false;
    std::string host;
    bool allowHttp = false;
    std::shared_ptr<eng::FormPoster> poster;
    // Whether the poster is the default one, made for the host setting in force.
    bool defaultPoster = false;
    eng::Signal<const ReportSystem::Post&> posted;

    // The view lets go of the open window before the window goes.
    ~ReportState() {
        if (currentWindow && container) container->close(*currentWindow);
    }
};

ServiceSlot<ReportState> slot("ReportSystem");

ReportState& state() {
    return slot.get();
}

}  // namespace

void ReportSystem::config(int maxMsgs, std::shared_ptr<ReportWindowView> container) {
    auto& s = state();
    s.maxMsgs = maxMsgs;
    s.container = std::move(container);
    s.msgs.clear();
}

void ReportSystem::config(int maxMsgs, eng::OverlayNode& container) {
    config(maxMsgs, std::make_shared<ReportWindowOverlay>(container));
}

void ReportSystem::message(const std::string& text) {
    auto& s = state();
    // While a window is open, further messages are neither stored nor counted, so the report keeps
    // the state that led to it.
    if (s.currentWindow) return;
    // With maxMsgs 2 and the messages A, B and C, the count is 3 while the list holds B and C.
    ++s.msgCount;
    s.msgs.push_back(text);
    while (!s.msgs.empty() && static_cast<int>(s.msgs.size()) > s.maxMsgs) s.msgs.pop_front();
}

void ReportSystem::error(const std::string& text) {
    message(text);
    if (!state().currentWindow) openWindow(text);
}

void ReportSystem::error(const std::string& text, const std::exception& err) {
    // what() stands in for the stack trace.
    message(text + std::string(ReportWindow::ENDL) + err.what());
    // The window is given text alone; the what() part is only in the stored message.
    if (!state().currentWindow) openWindow(text);
}

void ReportSystem::openWindow(const std::string& text) {
    auto& s = state();
    // Set even without a container, so the window counts as open and holds back messages until
    // closeWindow.
    s.currentWindow = std::make_shared<ReportWindow>([] { send(); }, [] { closeWindow(); }, text);
    if (s.container) s.container->open(*s.currentWindow);
}

void ReportSystem::closeWindow() {
    auto& s = state();
    const auto window = std::move(s.currentWindow);  // kept alive until the view let go of it
    // Cleared before the view closes the window, so code reached from close already finds no open
    // window.
    s.currentWindow.reset();
    if (window && s.container) s.container->close(*window);
}

std::string ReportSystem::reportText() {
    const auto& s = state();
    const std::string endl(ReportWindow::ENDL);
    // The header's "N" is part of the text; the count follows it.
    std::string text = "Error. N messages: " + std::to_string(s.msgCount) + "." + endl;
    int n = 0;
    // Numbers run over the kept messages from 1, so they can end below the count in the header.
    for (const auto& m : s.msgs) text += std::to_string(++n) + "- " + m + endl;
    return text;
}

void ReportSystem::send() {
    auto& s = state();
    // The flag is not cleared again here, so one session state sends at most one report, whatever
    // becomes of the transfer.
    if (s.requestMade) return;
    s.requestMade = true;

    eng::FormFields fields;
    fields.add("message", reportText());
    fields.add("subject", std::string(SUBJECT));
    fields.add("mail", std::string(MAIL));
    fields.add("name", eng::random01() < 0.5 ? "Alice" : "Bob");

    // Held weakly: the reply may arrive after the window was closed, and a pending transfer must
    // not keep it alive.
    const std::weak_ptr<ReportWindow> sender = s.currentWindow;
    if (!s.host.empty()) {
        std::string host = s.host;
        // A host given with or without one trailing slash yields the same url.
        if (host.back() == '/') host.pop_back();
        const std::string url = host + std::string(PATH);
        // Made only at the first send, so it takes the allowHttp setting in force by then.
        if (!s.poster) {
            eng::CurlFormPoster::Settings settings;
            settings.allowHttp = s.allowHttp;
            s.poster = std::make_shared<eng::CurlFormPoster>(settings);
            s.defaultPoster = true;
        }
        // Dispatched before the transfer starts, so listeners get the post whether or not it
        // succeeds.
        s.posted.dispatch({url, std::string(PATH), fields});
        s.poster->post(url, fields, [sender](const eng::HttpReply& reply) {
            // A failed transfer has no reply: the label stays at "Sending".
            if (!reply.ok) return;
            const auto window = sender.lock();
            if (window && window == state().currentWindow) window->sentFeedback(reply.body);
        });
    }
    // Reached without a host as well. The window is checked again because a listener of posted may
    // have closed it.
    if (const auto window = sender.lock(); window && window == s.currentWindow) window->sendingFeedback();
}

void ReportSystem::setHost(std::string host, bool allowHttp) {
    auto& s = state();
    s.host = std::move(host);
    // The default poster got allowHttp when it was made, so a change means making a new one at the
    // next send; a poster from setPoster stays.
    if (s.allowHttp != allowHttp && s.defaultPoster) {
        s.poster.reset();
        s.defaultPoster = false;
    }
    s.allowHttp = allowHttp;
}

void ReportSystem::setPoster(std::shared_ptr<eng::FormPoster> poster) {
    state().poster = std::move(poster);
    state().defaultPoster = false;
}

std::shared_ptr<eng::FormPoster> ReportSystem::poster() {
    return state().poster;
}

void ReportSystem::update() {
    // The local copy keeps the poster alive during poll, even if a reply handler replaces it.
    if (const auto poster = state().poster) poster->poll();
}

int ReportSystem::msgCount() {
    return state().msgCount;
}

const std::deque<std::string>& ReportSystem::msgs() {
    return state().msgs;
}

std::shared_ptr<ReportWindow> ReportSystem::currentWindow() {
    return state().currentWindow;
}

bool ReportSystem::requestMade() {
    return state().requestMade;
}

eng::Signal<const ReportSystem::Post&>& ReportSystem::posted() {
    return state().posted;
}

void ReportSystem::startIn(Session& session) {
    session.start(slot, std::make_unique<ReportState>());
}

}  // namespace game
