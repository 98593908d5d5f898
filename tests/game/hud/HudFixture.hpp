#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioCall.hpp"
#include "engine/audio/SilentBackend.hpp"
#include "engine/core/Random.hpp"
#include "engine/device/DeviceEvent.hpp"
#include "game/FingerAssets.hpp"
#include "game/FingerState.hpp"
#include "game/Thing.hpp"
#include "game/factories/Factories.hpp"
#include "game/hud/HUD.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/TapBlue.hpp"
#include "tests/support/GameWorld.hpp"
#include "tests/support/HeldLevel.hpp"

namespace hudtest {

/// The field of these tests: the base level without title, fade or HUD of its own (the tests make the HUD
/// appear), its one burst held by the lock.
class BareLevel : public testsupport::HeldLevel {
  public:
    void initLevel() override {
        HeldLevel::initLevel();
        appearWithHUD = false;
    }
};

/// A bodiless thing the tests place in the world: on screen once its point is in the view.
class Marker : public game::Thing {
  public:
    explicit Marker(Key key) : game::Thing(key, "marker") {}
};

/// One sound the game started, with the volume and pan the instance was given.
struct Play {
    std::string name;
    double volume;
    double pan;
};

/// A gameplay state of the bare level with the generated assets loaded, so the HUD has its real pictures,
/// clips and font; frames driven with explicit dt.
class HudFixture : public testsupport::GameWorld {
  protected:
    /// The generated assets into the session's asset manager.
    static void loadAssets() {
        auto& assets = game::FingerAssets::instance();
        assets.manager().setRootFolder(std::filesystem::path(FINGER_BUILD_DIR).string());
        for (const char* folder : {"assets/fonts", "assets/images", "assets/sprites/1x"})
            assets.manager().enqueue(folder);
        assets.manager().loadAll();
    }

    void SetUp() override {
        eng::seedRandom(3);
        loadAssets();
        setUpWorld(
            {"sfx_win_points", "sfx_lose_points", "sfx_hud_score", "sfx_suicide_roboto_bip",
             "sfx_elevator_bell", "sfx_pause_trigger", "sui_std_error", "sfx_cheers", "sfx_dude_die-03",
             "sfx_coin_bronze", "sfx_coin_silver", "sfx_coin_gold", "sfx_vox_challenge",
             "sfx_vox_challenge_no_bonus", "sfx_receive_item", "sfx_button_click"},
            {"bgm_pause", "bgm_boss", "bgm_boss_attack"});
        game::Level::make("Level");  // the built-in classes first, so they do not replace ours
        game::Level::Registry::instance().add(game::Level::classOf<BareLevel>("HudBare"));
        start();
    }

    /// A new gameplay state of the bare level; par in seconds, none by default; with the blue weapons when
    /// asked.
    game::FingerState& start(double par = game::LevelEntry::NO_PAR_TIME, bool weapons = false) {
        auto entry = std::make_shared<game::LevelEntry>("Hud", "HudBare", "img", 1, nullptr, 0, 0, par,
                                                        "img_menu_icon_locker", true);
        eng::ClassRef hold, tap;
        if (weapons) {
            hold = eng::ClassRef::of<game::HoldBlue>("HoldBlue");
            tap = eng::ClassRef::of<game::TapBlue>("TapBlue");
        }
        state = std::make_shared<game::FingerState>(entry, 3, hold, tap, 1, game::TapWeapon::MAX_CHARGES);
        engine.setState(state);
        return *state;
    }

    /// Leaves the state the way the game does (a retry of the same entry) and takes the new one.
    void retry() {
        state->endGameOverRetry();
        run(1);
        state = std::dynamic_pointer_cast<game::FingerState>(engine.currentState());
        ASSERT_TRUE(state);
    }

    game::HUD& hud() { return state->headsUpDisplay(); }

    /// A device key pressed and released.
    void key(int code) {
        runtime.handle({eng::DeviceEvent::Type::KeyDown, code, false});
        runtime.handle({eng::DeviceEvent::Type::KeyUp, code, false});
    }
    /// The sounds started since the last call.
    std::vector<Play> takePlays() {
        std::vector<Play> out;
        std::vector<std::uint64_t> ids;
        for (const auto& c : audio.calls()) {
            if (c.kind == eng::AudioCall::Kind::Play && c.live) {
                out.push_back({c.name, c.volume, c.pan});
                ids.push_back(c.instance);
            } else if (c.kind == eng::AudioCall::Kind::Volume || c.kind == eng::AudioCall::Kind::Pan) {
                for (std::size_t i = 0; i < ids.size(); ++i) {
                    if (ids[i] != c.instance) continue;
                    if (c.kind == eng::AudioCall::Kind::Volume) out[i].volume = c.volume;
                    if (c.kind == eng::AudioCall::Kind::Pan) out[i].pan = c.pan;
                }
            }
        }
        audio.clear();
        return out;
    }
    int countPlays(const std::string& name) {
        int n = 0;
        for (const auto& p : takePlays()) n += p.name == name ? 1 : 0;
        return n;
    }
    /// How many times the game asked for the sound since the last clear, voiced or not.
    int countRequests(const std::string& name) {
        int n = 0;
        for (const auto& c : audio.calls()) n += c.kind == eng::AudioCall::Kind::Play && c.name == name;
        audio.clear();
        return n;
    }
    /// The HUD's events of a class, by their first text.
    std::vector<std::string> events(const std::string& className) const {
        std::vector<std::string> out;
        for (const auto& e : shown.events)
            if (e.className == className) out.push_back(e.text1);
        return out;
    }
    /// A marker at world (x, y), in the state from the next frame.
    std::shared_ptr<Marker> marker(double x, double y) {
        auto m = game::Thing::create<Marker>();
        m->setPosition(x, y);
        return m;
    }
};

}  // namespace hudtest
