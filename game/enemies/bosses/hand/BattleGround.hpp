#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/framework/GameObject.hpp"

namespace game {

class GroundGenerator;
class GroundSet;

/// The floor of the hand's fight: ten sets of volcano tiles that cover the view and break up in stages, one
/// stage per earthquake (the hand's punches). From the fourth, pairs of tiles float across the view from left
/// to right, a tap weapon among them every 5 s; from the fifth they ride a wave. It draws nothing of its own
/// and knows nothing of the hand: it counts earthquakes from its creation.
class BattleGround final : public eng::GameObject, public std::enable_shared_from_this<BattleGround> {
  public:
    /// The sets, in the order of the arena's table.
    enum class Set { Engs, Ulgs, Urgs, Dlgs, Dcgs, Drgs, Ags, Bgs, Cgs, Dgs };
    static constexpr std::size_t SETS = 10;

    static constexpr double CENTER_X = 80;
    static constexpr double TIME_TO_GIVE_TAP = 5;
    static constexpr double GROUND_FALLING_VELOCITY = 30;
    static constexpr double MOVE_TIME = 2;
    /// The platform generators: one pair every 3 s, one burst end of life, moles on every 4th of the top.
    static constexpr double GENERATIONS_PER_SECOND = 1.0 / 3;
    static constexpr double GENERATOR_X_RATIO = -0.2;
    static constexpr double TOP_LANE_Y_RATIO = 0.6;
    static constexpr double BOTTOM_LANE_Y_RATIO = 0.8;
    static constexpr double BOTTOM_LANE_DELAY = 1.5;
    static constexpr int MOLES_EVERY = 4;
    /// The wave of the fifth stage: its line below the top, height, length and speed.
    static constexpr double WAVE_LINE = 170;
    static constexpr double WAVE_HEIGHT = 30;
    static constexpr double WAVE_HALF_LENGTH = 80;
    /// A floating set beyond this world x leaves the list.
    static constexpr double FALLING_LIMIT_X = 200;

    /// Where a set's origin goes at a stage, from the arena's starting origin (80, y).
    struct Move {
        Set set;
        double dx;
        double dy;
    };
    /// The moves of each stage (1 to 5); the second has none.
    static std::vector<Move> movesOfStage(int stage);

    /// Makes the arena whose top line is world y: its ten sets at once, listening for the first earthquake.
    static std::shared_ptr<BattleGround> make(double y);

    explicit BattleGround(double y);
    ~BattleGround() override;

    /// The per-frame step from the fourth stage on.
    void update(double dt) override;

    void onFirstPunch();
    void onSecondPunch();
    void onThirdPunch();
    void onFourthPunch();
    void onFifthPunch();

    // ---- what tests read ----------------------------------------------------------------------------------
    const std::shared_ptr<GroundSet>& set(Set which) const { return sets_[static_cast<std::size_t>(which)]; }
    double topY() const { return top_; }
    /// Stages run so far (0 to 5).
    int stage() const { return stage_; }
    bool crazy() const { return crazy_; }
    double tapCount() const { return tapCount_; }
    double crazyLocoNumber() const { return crazyLocoNumber_; }
    const std::shared_ptr<GroundGenerator>& generatorTop() const { return genT_; }
    const std::shared_ptr<GroundGenerator>& generatorBottom() const { return genB_; }
    const std::vector<std::shared_ptr<GroundSet>>& groundsFalling() const { return groundsFalling_; }

  private:
    /// The next stage listens for the next earthquake, once.
    void listen(void (BattleGround::*stage)());
    void runStage(int stage);
    std::shared_ptr<GroundGenerator> makeGenerator(double yRatio, int molesEvery);
    void giveTap();

    double top_;
    std::array<std::shared_ptr<GroundSet>, SETS> sets_;
    int stage_ = 0;
    bool crazy_ = false;
    double crazyLocoNumber_ = 0;
    double tapCount_ = 0;
    std::shared_ptr<GroundGenerator> genT_;
    std::shared_ptr<GroundGenerator> genB_;
    std::vector<std::shared_ptr<GroundSet>> groundsFalling_;
};

}  // namespace game
