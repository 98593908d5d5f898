#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/enemies/pieces/Piece.hpp"

namespace game {

class PieceSlot;

/// The villain fleeing in a small saucer near the top of the screen: it comes down the centre, sways from
/// side to side, launches a spirit attack every 4 to 6 s and keeps dropping trees or laser vases by its
/// type. Beaten, it flies up out of the view instead of exploding. It keeps its place in screen coordinates.
class RunawayMan final : public Piece {
  public:
    static constexpr double INITIAL_CENTRAL_POSITION = -40;
    static constexpr double FINAL_CENTRAL_POSITION = 40;
    static constexpr double TIME_TO_GET_TO_CENTRAL_POSITION = 2.5;
    static constexpr double SHOOT_DELAY = 4;
    static constexpr double SHOOT_RANDOM_TIME = 2;
    static constexpr std::int32_t TYPE_NONE = 0;
    static constexpr std::int32_t TYPE_TREE = 1;
    static constexpr std::int32_t TYPE_LASER = 2;
    static constexpr std::int32_t POINTS = 1000;
    static constexpr int GROUP = 7;
    static constexpr double FLEE_SPEED = 50;
    static constexpr double SWAY_WIDTH = 0.35;
    static constexpr double BOB_HEIGHT = 15;
    static constexpr double SPIRIT_CANCEL_DAMAGE = 1;
    static constexpr double SPIRIT_DELAY = 3.2;
    static constexpr double DROP_SCREEN_Y = -20;
    static constexpr double SHADOW_HEIGHT = 10;
    /// Directions of a vase's beam: to the right and to the left.
    static constexpr double BEAM_RIGHT = 270;
    static constexpr double BEAM_LEFT = 90;

    /// What the saucer drops: a tree (direction unused) or a vase beaming that way, at world (x, y).
    using DropMaker = std::function<void(std::int32_t type, double x, double y, double direction)>;

    /// What it drops, how often, and how much it takes, by name.
    struct Settings {
        std::int32_t type = TYPE_NONE;
        double maxLife = 100;
        /// The longest wait between two drops.
        double generatingTimeMax = 1;
        /// Makes the drops in place of the tree and the laser vase when given.
        DropMaker dropMaker{};
    };

    explicit RunawayMan(Key key);
    RunawayMan(Key key, Settings settings);

    void initialize(const eng::Params* params) override;
    /// A running spirit attack takes the same damage first.
    bool hit(double value, double chargeValue = 1) override;
    /// Once: the score with reward, signalDead in any case; it is not removed, it flees.
    void die(bool reward) override;
    void update(double dt) override;

    bool dead() const { return dead_; }
    double shootCount() const { return shootCount_; }
    double generatingCount() const { return generatingCount_; }
    std::int32_t generatingType() const { return generatingType_; }
    /// The piece the spirit-attack slot holds, or null.
    Piece* ammo() const;

    /// Drops are on.
    bool generating = true;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    void generateObstacle();
    void rechargeShoot();
    void changeToNormal();
    void shoot();
    void drop(std::int32_t type, double x, double screenY, double direction) const;

    double centralPositionCount_ = 0;
    double xMovementCount_ = 0;
    double yMovementCount_ = 0;
    std::shared_ptr<PieceSlot> ammo_;
    double shootCount_ = SHOOT_DELAY;
    double generatingDelay_;
    double generatingCount_;
    std::int32_t generatingType_;
    bool generatingLeft_ = true;
    bool dead_ = false;
    DropMaker dropMaker_;
    std::size_t viewIDNormal_ = 0;
    std::size_t viewIDShooting_ = 0;
};

}  // namespace game
