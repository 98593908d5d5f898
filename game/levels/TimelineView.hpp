#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

class Level;
class Wave;

/// A read-only copy of a level's timeline as it stands when the view is made: built and not yet played, it
/// is the whole script, one list of rows per burst in playing order. A chapter test compares a burst with
/// its table through it.
class TimelineView final {
  public:
    /// One timeline entry.
    struct Row {
        /// Seconds after the entry before it in the same burst (the first: after the burst's start), the
        /// pauses written between the two included.
        double delay = 0;
        /// Seconds from the burst's start.
        double at = 0;
        /// The class name a class entry makes, or the label of what a function entry calls.
        std::string what{};
        /// Whether it is a class entry.
        bool makesClass = false;
        /// Where it fires: a ratio of the stage width from the view's left edge, pixels below the view's top.
        double xRatio = 0;
        double y = 0;
        /// Whether what it makes holds the burst until it is gone.
        bool holdsBurst = false;
        /// The wave its object joins or that it starts, and the wave's number in the timeline (1 for the
        /// first wave met, in burst and entry order; 0 for none).
        std::shared_ptr<const Wave> wave{};
        int waveNumber = 0;

        /// The row on one line: "0.3 | 12.8 | Robotocopter | 0.5, -20 | holds | wave 1".
        std::string text() const;
    };

    explicit TimelineView(const Level& level);

    /// Bursts still queued, the playing one first.
    std::size_t bursts() const { return bursts_.size(); }
    /// The rows of a burst counted from the playing one; std::out_of_range past the last. Read from a
    /// temporary view (`level.timeline().burst(0)`) they are a copy, so a loop over them stays valid.
    const std::vector<Row>& burst(std::size_t index) const& { return bursts_.at(index); }
    std::vector<Row> burst(std::size_t index) && { return std::move(bursts_.at(index)); }
    /// Every row of a burst on one line each (Row::text), for a failure message or a table compare.
    std::vector<std::string> lines(std::size_t index) const;

  private:
    std::vector<std::vector<Row>> bursts_;
};

}  // namespace game
