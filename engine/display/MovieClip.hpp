#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Animatable.hpp"
#include "engine/core/RecyclingAllocator.hpp"
#include "engine/core/Signal.hpp"
#include "engine/display/Image.hpp"

namespace eng {

/// An image that steps through frame textures when a clock advances it. On no clock it shows frame 0.
class MovieClip final : public Image, public Animatable {
  public:
    /// Laps one step reports at most: a looping clip stepped by a huge dt skips the rest unreported.
    static constexpr double kMaxLapReports = 1000;

    static constexpr double kDefaultFps = 12;

    using Frames = std::vector<std::shared_ptr<Texture>>;

    /// Frames in order; throws when there are none or fps is not positive. Playing and looping from the
    /// start.
    explicit MovieClip(Frames frames, double fps = kDefaultFps);
    /// The same on a frame list clips share (clips of one prefix are made at every spawn).
    explicit MovieClip(std::shared_ptr<const Frames> frames, double fps = kDefaultFps);

    std::size_t numFrames() const { return frames_->size(); }
    std::size_t currentFrame() const { return current_; }
    /// Shows a frame from its start; throws std::out_of_range.
    void setCurrentFrame(std::size_t frame);
    double fps() const { return fps_; }
    /// Sets every frame's duration to 1 / fps; throws unless fps > 0.
    void setFps(double fps);
    /// Throws std::out_of_range.
    double frameDuration(std::size_t frame) const;
    /// Throws unless the duration is > 0.
    void setFrameDuration(std::size_t frame, double seconds);
    double totalTime() const;
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    /// Runs from where it stands (from frame 0 once a non-looping clip completed).
    void play();
    /// Halts where it stands.
    void pause() { playing_ = false; }
    /// Rewinds to frame 0 and halts.
    void stop();
    bool isPlaying() const { return playing_; }
    /// A non-looping clip whose last frame has been shown its time.
    bool isComplete() const;

    /// Fires each time the last frame has been shown its time, loops included (at most kMaxLapReports laps a
    /// step). Never for a single frame.
    Signal<>& completed() { return completed_; }

    void advanceTime(double dt) override;

  private:
    void show(std::size_t frame);
    double duration(std::size_t frame) const { return durations_.empty() ? 1.0 / fps_ : durations_[frame]; }

    std::shared_ptr<const Frames> frames_;
    // Empty while every frame lasts 1 / fps: clips come and go with spawns and few change a frame's time.
    std::vector<double, RecyclingAllocator<double>> durations_;
    double fps_;
    std::size_t current_ = 0;
    double elapsed_ = 0;  // time spent in the current frame
    bool loop_ = true;
    bool playing_ = true;
    bool complete_ = false;
    Signal<> completed_;
};

}  // namespace eng
