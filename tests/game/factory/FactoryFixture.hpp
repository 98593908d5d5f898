#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/framework/ClassRef.hpp"
#include "game/CameraDirector.hpp"
#include "game/Finger.hpp"
#include "game/FingerState.hpp"
#include "game/adornments/AdornFactoryDoor.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/levels/factory/Level4.hpp"
#include "game/powers/Power.hpp"
#include "tests/game/hud/HudFixture.hpp"

namespace factorytest {

/// The chapter played from one of its rooms: the rooms before it only move the column up.
class FactoryFrom final : public game::Level4 {
  public:
    static std::size_t& room() {
        static std::size_t r = 0;
        return r;
    }

  protected:
    std::size_t firstRoom() const override { return room(); }
};

/// A gameplay state of the factory chapter with the generated assets, so doors, turrets and altars run with
/// their real clips; frames driven with explicit dt.
class FactoryFixture : public hudtest::HudFixture {
  protected:
    void SetUp() override {
        eng::seedRandom(5);
        loadAssets();
        setUpWorld({"sfx_win_points", "sfx_lose_points", "sfx_hud_score", "sfx_suicide_roboto_bip",
                    "sfx_elevator_bell", "sfx_pause_trigger", "sui_std_error", "sfx_tree_hit",
                    "sfx_vox_challenge", "sfx_vox_challenge_no_bonus", "sfx_receive_item", "sfx_button_click",
                    "sfx_warning_alarm", "sfx_power_laser_std_charging", "sfx_power_laser_std_firing"},
                   {"bgm_pause", "bgm_boss", "bgm_boss_attack", "bgm_level4"});
        game::Level::make("Level");
        game::Level::Registry::instance().add(game::Level::classOf<FactoryFrom>("FactoryFrom"));
    }
    void TearDown() override { FactoryFrom::room() = 0; }

    /// The chapter from the room, with the avatar's hold weapon of that class (the level's own when none);
    /// with `arrive`, run until the camera has reached the room.
    game::Level4& playFrom(std::size_t room, eng::ClassRef hold = {}, bool arrive = true) {
        FactoryFrom::room() = room;
        auto entry =
            std::make_shared<game::LevelEntry>("Factory", "FactoryFrom", "img_menu_icon_factory", 4, nullptr,
                                               45000, 65000, 500, "img_menu_icon_locker", true);
        state = std::make_shared<game::FingerState>(entry, 3, hold, eng::ClassRef{}, 0, 0);
        engine.setState(state);
        playStart_ = frames;
        run(1);
        if (arrive) runFor(game::Level4::TIME_TO_GET_TO_START + 0.1);
        return level();
    }
    game::Level4& level() { return dynamic_cast<game::Level4&>(*state->level()); }
    double roomY() { return level().roomStarts().at(FactoryFrom::room()).y; }

    /// The live objects of a class, in order.
    template <typename T>
    std::vector<T*> live() {
        std::vector<T*> out;
        state->forEach<T>([&](T& t) {
            if (!t.killed()) out.push_back(&t);
        });
        return out;
    }
    /// Things seen, by identity (the memory of a gone thing is used again).
    using Seen = std::set<std::weak_ptr<const void>, std::owner_less<>>;
    /// Live objects of the class not seen by an earlier call with the same set.
    template <typename T>
    std::vector<T*> fresh(Seen& seen) {
        std::vector<T*> out;
        for (auto* t : live<T>())
            if (seen.insert(std::weak_ptr<const void>(t->ref().lock())).second) out.push_back(t);
        return out;
    }
    /// Frames until the predicate holds, at most limit; the number run, or -1.
    template <typename Pred>
    int runUntil(Pred pred, int limit = 4000) {
        for (int i = 1; i <= limit; ++i) {
            run(1);
            if (pred()) return i;
        }
        return -1;
    }
    /// A player's shot at a world point that lives on through its hits.
    static std::shared_ptr<game::Power> shotAt(double x, double y) {
        auto params = std::make_shared<game::PoolObjectParams>();
        params->x = x;
        params->y = y;
        auto p = game::Thing::create<game::Power>("ally", params);
        p->setAlly(true);
        p->setLifePoints(10);
        return p;
    }
    /// The doors standing (not wrecked) in the state.
    std::vector<game::AdornFactoryDoor*> standingDoors() {
        std::vector<game::AdornFactoryDoor*> out;
        for (auto* d : live<game::AdornFactoryDoor>())
            if (!d->isDead()) out.push_back(d);
        return out;
    }
    /// How often a world message with the text was shown.
    int messages(const std::string& text) const {
        int n = 0;
        for (const auto& m : shown.messages) n += m.text == text;
        return n;
    }
    /// Seconds of play since the chapter started (its first frame ends at DT).
    double seconds() const { return static_cast<double>(frames - playStart_) * DT; }

  private:
    long playStart_ = 0;
};

}  // namespace factorytest
