#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/framework/ClassRef.hpp"
#include "game/Thing.hpp"
#include "game/utils/Vector2D.hpp"

namespace eng {
class Clock;
}

namespace game {

/// An invisible emitter of saws: every interval it spawns the next saw at the first point of its path and
/// carries it along the path on a clock of its own, so that one assignment changes the speed of every saw of
/// the line at once. Each of the path's n - 1 segments takes 1/n of the line's clock (a saw reaches the end
/// at (n - 1)/n of the line's duration), whatever its length; at the end the saw is removed without effect.
/// It touches nothing; killing it stops its clock and leaves its saws where they stand.
class SawLine final : public Thing {
  public:
    using SawClasses = std::function<std::vector<eng::ClassRef>()>;

    static constexpr const char* NAME = "sawLine";
    /// One spawn in this many draws a spin, of up to MAX_RANDOM_SPIN degrees per second.
    static constexpr double SPIN_CHANCE = 0.2;
    static constexpr double MAX_RANDOM_SPIN = 100;
    /// The turn of a saw on a line that does not rotate to the right.
    static constexpr double LEFT_ROTATION = 180;

    /// What a line carries and how often, by name; its position is set by the creator.
    struct Settings {
        /// Points relative to the line's position, the first the spawn point; two at least.
        std::vector<Vector2D> path{};
        /// Seconds between two spawns.
        double generationInterval = 1;
        /// The classes of the next saws, each made without arguments, spawned in order.
        SawClasses returnNextSawClassVectorFunction{};
        /// False: saws turned 180 degrees and spinning backward.
        bool rotateToRight = true;
    };

    /// Throws an "Error:" when the interval is not above 0 (the spawn loop would never end).
    SawLine(Key key, Settings settings);
    ~SawLine() override;

    void update(double dt) override;
    /// Nothing to see when it ends.
    void onDieVFX() override {}

    void addNewPathPoint(const Vector2D& point) { path_.push_back(point); }
    /// The line's clock then runs at 1 / seconds.
    void setLineDuration(double seconds) { lineVelocity = 1 / seconds; }
    /// The next spawn comes that much later.
    void addTimeCount(double seconds) { generationCount_ += seconds; }

    const std::vector<Vector2D>& path() const { return path_; }
    double generationCount() const { return generationCount_; }
    std::size_t queuedSaws() const { return nextThings_.size(); }
    /// Time the line's clock has run.
    double clockTime() const;

    double generationInterval;
    /// The rate of the line's clock.
    double lineVelocity = 1;
    bool rotateToRight;

  protected:
    void initThing() override;

  private:
    void spawn();
    /// The saw's move along the path laid from origin: each segment in a straight line at constant speed,
    /// each starting where the one before ends; the saw's kill flag at the end.
    void startPath(const eng::Ref<Thing>& saw, Vector2D origin);

    std::vector<Vector2D> path_;
    SawClasses returnNextSawClassVectorFunction_;
    double generationCount_ = 0;
    std::deque<eng::ClassRef> nextThings_;
    std::shared_ptr<eng::Clock> lineClock_;
};

}  // namespace game
