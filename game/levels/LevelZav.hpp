#pragma once

#include "engine/core/Ref.hpp"
#include "game/levels/Level.hpp"

namespace game {

class Zav;

/// The last level: one burst holding Zav, reached by continuing from the Volcano. No title, no fade from
/// black, no results screen: Zav's death freezes the timeline and continues to the credits.
class LevelZav final : public Level {
  public:
    static constexpr double ZAV_AT = 0.1;
    static constexpr double FADE_AT = 1.1;
    static constexpr double FADE_TIME = 2;
    static constexpr double START_AT = 3.1;

    void initLevel() override;
    void fillClasses() override;
    void fillThemes() override;
    /// Replaces the base's script entirely.
    void fillMinionTimeline() override;

    /// The Zav it made, or null.
    Zav* newBoss() const;

  private:
    eng::Ref<Zav> newBoss_;
};

}  // namespace game
