#pragma once

#include <memory>
#include <optional>

#include "engine/core/Ref.hpp"
#include "game/items/AltarBase.hpp"

namespace game {

class BossButton;
class WalkingBoss;

/// The altar that carries the villain's red button: while it charges the villain steps towards it and
/// rejoices; charged, it blows up where its carriers would have fallen.
class BossAltar final : public AltarBase {
  public:
    static constexpr double DIST_TO_ALTAR = 20;
    static constexpr double SPEED = 30;
    static constexpr int GROUP = 5;
    /// Above this share of the charge the villain rejoices.
    static constexpr double REJOICE_RATIO = 0.25;

    BossAltar(Key key, const std::shared_ptr<WalkingBoss>& walkingBoss, const Settings& settings);

    void update(double dt) override;

    /// The red button while it is there, or null.
    BossButton* button() const;
    WalkingBoss* boss() const;

    /// Registers the class for spawn ("BossAltar", at the spawn point): the villain in play, or one made
    /// 20 px above the view, whose closing scene its charge starts.
    static void registerClass();

  protected:
    void initThing() override;
    void afterConstruct() override;
    /// Two explosions in its render group instead of dead carriers.
    void leaveDeadStuff() override;

  private:
    eng::Ref<Thing> boss_;
    std::shared_ptr<WalkingBoss> bossAtStart_;
};

}  // namespace game
