#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioCall.hpp"
#include "engine/core/Random.hpp"
#include "game/Finger.hpp"
#include "game/enemies/bosses/BossClasses.hpp"
#include "tests/game/bosses/BossFixture.hpp"

namespace saucertest {

/// A running gameplay state of the bare level (its burst held, the HUD shown) with the generated assets and
/// the saucer's sounds heard.
class SaucerFixture : public bosstest::BossFixture {
  protected:
    void SetUp() override {
        setUpBoss(11, {"sui_std_error", "sfx_daddy_flying_saucer_spin", "sfx_daddy_flying_saucer_shot",
                       "sfx_daddy_flying_saucer_fall", "sfx_daddy_flying_saucer_hit-01",
                       "sfx_daddy_flying_saucer_hit-02", "sfx_daddy_flying_saucer_hit-03",
                       "sfx_daddy_flying_saucer_hit-04", "sfx_genius_sound_yellow", "sfx_genius_sound_green",
                       "sfx_genius_sound_red", "sfx_genius_sound_blue", "sfx_warning_alarm",
                       "sfx_spirit_attack_cancel", "sfx_pillar_of_light", "sfx_vfx_medium_explosion"});
    }

    /// Frames until the predicate holds, at most limit (longer than a boss's default); the number run, or -1.
    template <typename Pred>
    int runUntil(Pred pred, int limit = 4000) {
        return BossFixture::runUntil(pred, limit);
    }
    game::Finger& finger() { return *state->finger(); }
    /// The avatar enters the world at (x, y) and the contacts run.
    void touchAt(double x, double y) {
        // The avatar follows its touch point, on the screen.
        const auto camera = state->cameraPosition();
        finger().screenPos = {x - camera.x, y - camera.y};
        finger().setPosition(x, y);
        finger().enterScreen();
        run(1);
    }
    void lift() {
        finger().leaveScreen();
        run(1);
    }
};

}  // namespace saucertest
