#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioCall.hpp"
#include "engine/audio/SilentBackend.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/core/Random.hpp"
#include "engine/device/Runtime.hpp"
#include "engine/display/Stage.hpp"
#include "engine/framework/Engine.hpp"
#include "game/App.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/FingerState.hpp"
#include "game/Platform.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/background/Theme.hpp"
#include "game/database/Database.hpp"
#include "game/factories/Factories.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/vfxs/PoolVFX.hpp"
#include "game/vfxs/VFXMessage.hpp"
#include "game/vfxs/VFXYellowThunder.hpp"
#include "tests/support/GameWorld.hpp"

namespace vfxtest {

/// One sound the game started, with the pan it asked for.
struct Play {
    std::string name;
    double volume;
    double pan;
    std::uint64_t instance;
};

/// A gameplay state on a fresh engine, silent sound and save store, with the generated assets loaded and the
/// effect pools holding the real effects; frames driven with explicit dt.
class VfxFixture : public testsupport::GameWorld {
  protected:
    /// The generated assets into the session's asset manager.
    static void loadAssets() {
        auto& assets = game::FingerAssets::instance();
        assets.manager().setRootFolder(std::filesystem::path(FINGER_BUILD_DIR).string());
        for (const char* folder :
             {"assets/fonts", "assets/particleSystems", "assets/images", "assets/sprites/1x"})
            assets.manager().enqueue(folder);
        assets.manager().loadAll();
    }

    void SetUp() override {
        eng::seedRandom(7);
        loadAssets();
        game::PoolVFX::registerPooledClasses();
        setUpWorld({"sfx_vfx_medium_explosion", "sfx_hit_finger", "sfx_pillar_of_light",
                    "sfx_suicide_roboto_bip", "sfx_daddy_flying_saucer_fall", "sfx_finger_move_ground",
                    "sfx_finger_move_water", "sfx_button_charging", "sui_std_error", "sfx_elevator_bell"},
                   {"bgm_boss", "bgm_boss_attack", "bgm_pause"});
        auto entry =
            std::make_shared<game::LevelEntry>("Test", "Empty", "img", 1, nullptr, 0, 0,
                                               game::LevelEntry::NO_PAR_TIME, "img_menu_icon_locker", true);
        state = std::make_shared<game::FingerState>(entry);
        engine.setState(state);
        // No city props at the screen edges: they are drawn above the world's effects.
        struct NoCity : game::Theme {
            eng::Name generateNextForegroundLeft() override { return {}; }
        };
        state->changeTheme(std::make_shared<NoCity>());
        // The level opens with a fade from black: clear it so pictures show the effects alone.
        run(1);
        game::FingerState::screenColor(0x000000, 0);
        audio.clear();
    }

    /// Frames while the predicate holds, at most `limit`; the number run.
    template <typename Pred>
    int runWhile(Pred pred, int limit = 10000) {
        int n = 0;
        while (pred() && n < limit) {
            run(1);
            ++n;
        }
        return n;
    }

    /// Whether the object is still one of the state's (not removed).
    bool inState(const eng::GameObject& o) const {
        for (const auto& p : state->objects())
            if (p.get() == &o) return !o.killed();
        for (const auto& p : state->pending())
            if (p.get() == &o) return !o.killed();
        return false;
    }

    /// The sounds started since the last call.
    std::vector<Play> takePlays() {
        std::vector<Play> out;
        for (const auto& c : audio.calls()) {
            if (c.kind == eng::AudioCall::Kind::Play && c.live) {
                out.push_back({c.name, c.volume, c.pan, c.instance});
            } else if (c.kind == eng::AudioCall::Kind::Volume || c.kind == eng::AudioCall::Kind::Pan) {
                for (auto& p : out)
                    if (p.instance == c.instance) {
                        if (c.kind == eng::AudioCall::Kind::Volume) p.volume = c.volume;
                        if (c.kind == eng::AudioCall::Kind::Pan) p.pan = c.pan;
                    }
            }
        }
        audio.clear();
        return out;
    }
    /// How many sounds of that name were started since the last take.
    int countPlays(const std::string& name) {
        int n = 0;
        for (const auto& p : takePlays()) n += p.name == name ? 1 : 0;
        return n;
    }

    void setSlowDown(double factor) { state->setSlowDown(factor); }
    /// Moves the camera target so that the view's top-left is at (x, y).
    void moveCamera(double x, double y) {
        state->cameraTarget()->x = x + state->stageWidth() / 2;
        state->cameraTarget()->y = y;
    }
};

}  // namespace vfxtest
