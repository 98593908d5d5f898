#pragma once

#include <memory>
#include <optional>

#include "engine/core/Ref.hpp"
#include "game/items/AltarBase.hpp"

namespace game {

class BossButton;
class WalkingBoss;

/// The altar that carries the villain's red button: while it charges the villain steps towards it and
/// rejoices; charged, the altar blows up.
class BossAltar final : public AltarBase {
  public:
    static constexpr double DIST_TO_ALTAR = 20;
    static constexpr double SPEED = 30;
    static constexpr double EXPLOSION_X = 30;
    static constexpr double EXPLOSION_Y = 35;
    static constexpr int GROUP = 5;
    static constexpr int WRECK_GROUP = 3;
    /// Above this share of the charge the villain rejoices.
    static constexpr double REJOICE_RATIO = 0.25;

    BossAltar(Key key, const std::shared_ptr<WalkingBoss>& walkingBoss, double x1, double y1,
              std::optional<double> x2 = std::nullopt, std::optional<double> y2 = std::nullopt);

    void update(double dt) override;
    /// Two explosions in place of its carriers the first time; its button goes too.
    void die(bool reward) override;

    BossButton* button() const;
    WalkingBoss* boss() const;
    bool dead() const { return dead_; }

    /// Registers the class for spawn ("BossAltar", at the spawn point): the villain in play, or one made
    /// 20 px above the view, whose closing scene its charge starts.
    static void registerClass();

  protected:
    void afterConstruct() override;

  private:
    eng::Ref<Thing> boss_;
    std::shared_ptr<WalkingBoss> bossAtStart_;
    bool dead_ = false;
};

}  // namespace game
