/*
 * Collects what happens in a run and hands it out as JSON for the dump. Notices, posts, dialogs
 * and service calls are gathered as they happen, while screen, ui, store and report read the game
 * at the moment they are asked. frameBegun and frameEnded bracket each frame, so that service
 * calls, which are polled and not signalled, get the right frame number.
 */
#include "app/Recorder.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/device/FakeGameService.hpp"
#include "engine/framework/Engine.hpp"
#include "game/App.hpp"
#include "game/FingerState.hpp"
#include "game/Main.hpp"
#include "game/ReportSystem.hpp"
#include "game/ReportWindow.hpp"
#include "game/database/Database.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/PauseButton.hpp"
#include "game/menu/MenuScreen.hpp"
#include "game/menu/PopupPauseGame.hpp"
#include "game/menu/UiList.hpp"
#include "game/online/Notices.hpp"

namespace app {

namespace {

// Dialogs are kept in a map and not in a History, so they need a bound of their own.
constexpr std::size_t kMaxDialogs = History::kDefaultLimit;

// Two digits a byte, the high half first: the bytes 10 and 255 give "0aff".
std::string hex(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace

// frame_ is declared before audio_ and gameplay_, so it is already 0 when they are given it. The
// handlers below capture this and write to the members; guard_ is declared last and so is
// destroyed before the members they fill.
Recorder::Recorder(eng::Engine& engine, eng::SoundManager& sound, bool recordSound, ServiceKind service,
                   std::shared_ptr<eng::FakeGameService> fakeService)
    : engine_(engine),
      audio_(sound, frame_, recordSound),
      gameplay_(frame_),
      serviceKind_(service),
      fakeService_(std::move(fakeService)) {
    game::Notices::posted().add(guard_, [this](const game::Notices::Notice& n) {
        notices_.push(Json::array({Json(static_cast<std::int64_t>(frame_)), Json(n.text), Json(n.seconds)}));
    });
    game::ReportSystem::posted().add(guard_, [this](const game::ReportSystem::Post& post) {
        Json fields = Json::object();
        // A field name that occurs twice keeps its first place and its last value, as set
        // replaces.
        for (const auto& [name, value] : post.fields.fields()) fields.set(name, value);
        Json row = Json::object();
        row.set("path", post.path);
        row.set("fields", std::move(fields));
        http_.push(std::move(row));
    });
    game::App::dialogSignal().add(guard_, [this](const game::App::DialogRecord& d) {
        Json row = Json::object();
        row.set("title", d.title);
        row.set("proposed", d.proposed);
        row.set("result", d.result);
        // A later record with the same id replaces the earlier row. One record adds at most one
        // row, so a single erase keeps the bound, and it drops the lowest id.
        dialogs_[d.id] = std::move(row);
        if (dialogs_.size() > kMaxDialogs) dialogs_.erase(dialogs_.begin());
    });
}

Recorder::~Recorder() = default;

// The number changes first, so calls made since the last frameEnded count for the frame that
// begins.
void Recorder::frameBegun(long frame) {
    frame_ = frame;
    stampServiceCalls();
}

// Calls made during the frame must be stamped before the next frame changes the number.
void Recorder::frameEnded() {
    stampServiceCalls();
}

Json Recorder::screen() const {
    if (engine_.state()) {
        // typeid of the dereferenced pointer names the actual class of the state, not the declared
        // one.
        const char* raw = typeid(*engine_.state()).name();
        int status = 0;
        // The result is allocated with malloc, so the name is copied out before it is freed. If
        // demangling fails, the raw name is used.
        char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : raw;
        std::free(demangled);
        // Only the part after the last "::" is kept: "game::MenuScreen" becomes "MenuScreen".
        if (const auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
        return name;
    }
    if (const auto* main = game::Main::instance(); main && main->preloader()) return "PreloaderScreen";
    return nullptr;
}

Json Recorder::ui() const {
    Json out = Json::array();
    std::vector<game::UiEntry> entries;
    if (const auto* menu = dynamic_cast<const game::MenuScreen*>(engine_.state()))
        entries = menu->uiEntries();
    // In a level: the pause button while it shows, then the pause popup over it.
    if (const auto* level = dynamic_cast<const game::FingerState*>(engine_.state())) {
        // A button without a stage is not being displayed, so it is left out; the popup below is
        // tested the same way.
        if (const auto* button = level->pauseButton(); button && button->stage())
            entries = game::listUi(*button);
        // The HUD's buttons: the end screens' choices and a won challenge's prizes.
        for (auto& e : game::listUi(level->headsUpDisplay()))
            if (e.type == "button") entries.push_back(std::move(e));
        if (const auto* popup = level->pausePopup(); popup && popup->stage()) {
            auto more = game::listUi(*popup);
            entries.insert(entries.end(), more.begin(), more.end());
        }
    }
    for (const auto& e : entries) {
        Json row = Json::object();
        row.set("type", e.type);
        row.set("text", e.text);
        row.set("texture", e.texture);
        row.set("x", e.x);
        row.set("y", e.y);
        row.set("w", e.w);
        row.set("h", e.h);
        row.set("alpha", e.alpha);
        row.set("enabled", e.enabled);
        // The key is missing, not null, for an entry without a value.
        if (e.value) row.set("value", *e.value);
        out.push(std::move(row));
    }
    return out;
}

Json Recorder::input() const {
    return GameplayRecord::input(&engine_);
}

Json Recorder::audio() const {
    return audio_.json();
}

Json Recorder::store() const {
    const auto stored = game::Database::readStored();
    // An empty optional becomes null, so a setting that is not stored can be told from one stored
    // as false or 0.
    auto opt = [](const auto& v) { return v ? Json(*v) : Json(nullptr); };
    Json levels = Json::object();
    for (const auto& [id, body] : stored.levels) levels.set(id, hex(body));
    Json out = Json::object();
    out.set("leaderboardsEnabled", opt(stored.leaderboardsEnabled));
    out.set("finished", opt(stored.finished));
    out.set("musicVolume", opt(stored.musicVolume));
    out.set("sfxVolume", opt(stored.sfxVolume));
    out.set("levels", std::move(levels));
    return out;
}

Json Recorder::report() const {
    Json msgs = Json::array();
    for (const auto& m : game::ReportSystem::msgs()) msgs.push(Json(m));
    // The key is written even without a window, with null as its value.
    Json window = nullptr;
    if (auto w = game::ReportSystem::currentWindow()) {
        window = Json::object();
        window.set("text", w->text());
        window.set("send", w->sendLabel());
    }
    Json out = Json::object();
    out.set("count", game::ReportSystem::msgCount());
    out.set("msgs", std::move(msgs));
    out.set("window", std::move(window));
    return out;
}

// serviceCallsSeen_ counts the calls already copied, so each is stamped once: with 3 seen and 5
// calls, rows are made for indexes 3 and 4. This relies on the list only growing. The counter and
// the history are mutable because service, a const method, must catch up too.
void Recorder::stampServiceCalls() const {
    if (!fakeService_) return;
    const auto& calls = fakeService_->calls();
    for (; serviceCallsSeen_ < calls.size(); ++serviceCallsSeen_) {
        Json row = Json::array({Json(static_cast<std::int64_t>(frame_)), Json(calls[serviceCallsSeen_].op)});
        for (const auto& a : calls[serviceCallsSeen_].args) row.push(Json(a));
        serviceCalls_.push(std::move(row));
    }
}

Json Recorder::service() const {
    // Picks up calls made since the last stamp, so a dump in the middle of a frame lacks none of
    // them.
    stampServiceCalls();
    Json out = Json::object();
    out.set("kind", serviceKind_ == ServiceKind::Gc ? "gc" : serviceKind_ == ServiceKind::Pg ? "pg" : "none");
    out.set("calls", serviceCalls_.json());
    return out;
}

Json Recorder::dialogs() const {
    Json out = Json::array();
    for (const auto& [id, row] : dialogs_) out.push(row);
    return out;
}

}  // namespace app
