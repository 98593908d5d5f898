#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "app/RunOptions.hpp"
#include "app/ScriptEvent.hpp"
#include "engine/core/Random.hpp"
#include "engine/framework/Engine.hpp"
#include "game/menu/MenuScreen.hpp"
#include "game/menu/UiList.hpp"
#include "tests/support/RunFixture.hpp"

namespace menutest {

namespace fs = std::filesystem;

/// A headless game in-process: start-up in full, then frames at the runner's step, with touches and keys.
class MenuRun : public testsupport::RunFixture {
  protected:
    static constexpr double kDt = 0.015625;

    MenuRun() : RunFixture("menu") {}
    void TearDown() override {
        host.reset();
        RunFixture::TearDown();
    }

    /// Starts the game with the runner's options (the save store in the test's folder).
    void start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless", "--save-dir", (dir / "save").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        auto options = app::parseOptions(args);
        if (!options.manufacturer) options.manufacturer = "headless";
        eng::seedRandom(options.seed.value_or(1));
        host = std::make_unique<app::GameHost>();
        host->start(options);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            host->frame(kDt);
            ++frame;
        }
    }
    /// Runs frames until the condition holds; the number run, or -1 after `limit`.
    int runUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (done()) return i;
        }
        return -1;
    }

    double now() const { return frame * kDt; }
    void event(app::ScriptEvent::Verb verb, double x = 0, double y = 0) {
        app::ScriptEvent e;
        e.verb = verb;
        e.x = x, e.y = y;
        e.time = now();
        host->applyEvent(e);
    }
    void down(double x, double y) { event(app::ScriptEvent::Verb::Down, x, y); }
    void up() { event(app::ScriptEvent::Verb::Up); }
    void tap(double x, double y) {
        down(x, y);
        up();
    }
    void key(app::ScriptEvent::KeyName name) {
        app::ScriptEvent e;
        e.key = name;
        e.time = now();
        e.verb = app::ScriptEvent::Verb::KeyDown;
        host->applyEvent(e);
        e.verb = app::ScriptEvent::Verb::KeyUp;
        host->applyEvent(e);
    }

    template <typename T>
    T* screen() const {
        return dynamic_cast<T*>(host->engine().state());
    }
    std::string screenName() const {
        auto* menu = screen<game::MenuScreen>();
        return menu ? menu->screenName() : (host->engine().state() ? "other" : "none");
    }
    std::vector<game::UiEntry> ui() const {
        auto* menu = screen<game::MenuScreen>();
        return menu ? menu->uiEntries() : std::vector<game::UiEntry>{};
    }
    /// The first control of that type and text, or none (a copy: lists are often temporaries).
    std::optional<game::UiEntry> control(const std::vector<game::UiEntry>& list, const std::string& type,
                                         const std::string& text) const {
        for (const auto& e : list)
            if (e.type == type && e.text == text) return e;
        return std::nullopt;
    }
    /// Presses a control in the middle of its box (down and up in one gap).
    void press(const game::UiEntry& e) { tap(e.x + e.w / 2, e.y + e.h / 2); }

    std::unique_ptr<app::GameHost> host;
    long frame = 0;
};

}  // namespace menutest
