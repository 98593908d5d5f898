#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioCall.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/hud/vfx/HUDVFX.hpp"
#include "game/hud/vfx/HudVfxChatBox.hpp"
#include "game/input/ExtendedScreenTouch.hpp"
#include "tests/game/hud/HudFixture.hpp"

namespace speechtest {

using game::HudVfxChatBox;

/// A gameplay state with its HUD, the voices heard, and a bodiless speaker at (80, 120).
class Bubble : public hudtest::HudFixture {
  protected:
    void SetUp() override {
        eng::seedRandom(3);
        loadAssets();
        setUpWorld({"sui_std_error"}, {"bgm_pause"});
        // The voices, heard as well.
        std::vector<game::SoundSystemProxy::NamedSound> sounds;
        sounds.emplace_back("sui_std_error", eng::SoundSource::ofLength(1));
        for (const char* voice : {"std", "boss"})
            for (int i = 1; i <= 5; ++i)
                sounds.emplace_back(std::string("sfx_voice_") + voice + "-0" + std::to_string(i),
                                    eng::SoundSource::ofLength(0.1));
        game::SoundSystemProxy::setUpSoundSystem(*sound, sounds);
        // Making a level by name brings in the built-in classes first, so they cannot replace the
        // HudBare entry added next.
        game::Level::make("Level");
        game::Level::Registry::instance().add(game::Level::classOf<hudtest::BareLevel>("HudBare"));
        start();
        run(1);
        speaker = marker(80, 120);
        run(1);
    }
    std::shared_ptr<HudVfxChatBox> make(std::string voice = "std", bool skippable = false) {
        return game::HUDVFX::make<HudVfxChatBox>(*speaker, 20, 20, std::move(voice), skippable);
    }
    /// Frames until the bubble has finished its change of line.
    int settle(HudVfxChatBox& b) {
        int n = 0;
        while (b.disappearing() && n < 200) run(1), ++n;
        // A result of 200 means the cap was reached, not that the bubble settled.
        return n;
    }
    void tap() { engine.input().trigger(game::ExtendedScreenTouch::tapAction); }
    /// The voice sounds asked for since the last call.
    std::vector<std::string> voices() {
        std::vector<std::string> out;
        for (const auto& c : audio.calls())
            if (c.kind == eng::AudioCall::Kind::Play && c.name.rfind("sfx_voice_", 0) == 0)
                out.push_back(c.name);
        // Clearing drops every recorded call, not only voices.
        audio.clear();
        return out;
    }
    std::shared_ptr<hudtest::Marker> speaker;
};

}  // namespace speechtest
