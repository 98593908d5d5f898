/*
 * Steps through a list of frames by adding clock time to elapsed_ and swapping the Image's texture
 * whenever the current frame's duration is used up. Time left over carries into the next frame.
 * Since setTexture keeps the size, later frames are stretched to the first frame's size unless the
 * size is set again.
 */
#include "engine/display/MovieClip.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/display/Texture.hpp"

namespace eng {

namespace {
std::shared_ptr<Texture> firstFrame(const std::shared_ptr<const MovieClip::Frames>& frames) {
    if (!frames || frames->empty() || !frames->front())
        throw std::invalid_argument("MovieClip needs at least one frame");
    return frames->front();
}
}  // namespace

MovieClip::MovieClip(Frames frames, double fps)
    : MovieClip(std::make_shared<const Frames>(std::move(frames)), fps) {}

// The base is built first, so firstFrame reads the parameter before it is moved into frames_, and
// it rejects a null or empty list before the loop dereferences it.
MovieClip::MovieClip(std::shared_ptr<const Frames> frames, double fps)
    : Image(firstFrame(frames)), frames_(std::move(frames)), fps_(fps) {
    for (const auto& f : *frames_)
        if (!f) throw std::invalid_argument("MovieClip: a frame has no texture");
    if (!(fps > 0)) throw std::invalid_argument("MovieClip: fps must be positive");
}

double MovieClip::frameDuration(std::size_t frame) const {
    if (frame >= frames_->size()) throw std::out_of_range("MovieClip::frameDuration: no such frame");
    return duration(frame);
}

void MovieClip::setCurrentFrame(std::size_t frame) {
    if (frame >= frames_->size()) throw std::out_of_range("MovieClip::setCurrentFrame: no such frame");
    elapsed_ = 0;
    complete_ = false;
    show(frame);
}

void MovieClip::setFps(double fps) {
    if (!(fps > 0)) throw std::invalid_argument("MovieClip: fps must be positive");
    fps_ = fps;
    durations_.clear();
}

void MovieClip::setFrameDuration(std::size_t frame, double seconds) {
    if (!(seconds > 0)) throw std::invalid_argument("MovieClip: a frame duration must be positive");
    if (frame >= frames_->size()) throw std::out_of_range("MovieClip::setFrameDuration: no such frame");
    // The first custom duration fills the table with 1 / fps_ for every frame; setFps clears it
    // again, dropping the custom durations.
    if (durations_.empty()) durations_.assign(frames_->size(), 1.0 / fps_);
    durations_[frame] = seconds;
}

double MovieClip::totalTime() const {
    double t = 0;
    for (std::size_t i = 0; i < frames_->size(); ++i) t += duration(i);
    return t;
}

void MovieClip::play() {
    if (complete_) setCurrentFrame(0);
    playing_ = true;
}

void MovieClip::stop() {
    playing_ = false;
    setCurrentFrame(0);
}

bool MovieClip::isComplete() const {
    return complete_;
}

void MovieClip::show(std::size_t frame) {
    current_ = frame;
    setTexture((*frames_)[frame]);
}

void MovieClip::advanceTime(double dt) {
    // Written as !(dt > 0) so that NaN is turned away too.
    if (!playing_ || complete_ || frames_->size() < 2 || !(dt > 0)) return;
    elapsed_ += dt;
    const std::size_t last = frames_->size() - 1;
    if (loop_) {
        // A long frame (a test's big step) skips whole laps in one go, reporting each up to a bound, instead
        // of stepping through them a frame at a time.
        double rest = 0;
        for (std::size_t i = current_; i <= last; ++i) rest += duration(i);
        const double lap = totalTime();
        if (elapsed_ >= rest + lap) {
            // With four 0.25 s frames, at frame 2 with elapsed_ 3.75, rest is 0.5 and lap is 1:
            // three laps are reported here and elapsed_ drops to 0.75. That still covers rest, so
            // the loop below reports a fourth, hence the - 1 in the bound.
            const double laps = std::floor((elapsed_ - rest) / lap);
            elapsed_ = std::min(rest + std::fmod(elapsed_ - rest, lap), rest + lap);
            for (double n = 0; n < std::min(laps, kMaxLapReports - 1); ++n) {
                completed_.dispatch();
                if (!playing_ || complete_ || !loop_) return;
            }
        }
    }
    while (playing_ && elapsed_ >= duration(current_)) {
        if (current_ < last) {
            elapsed_ -= duration(current_);
            show(current_ + 1);
            continue;
        }
        if (loop_) {
            elapsed_ -= duration(current_);
            show(0);
        } else {
            elapsed_ = duration(current_);
            complete_ = true;
            playing_ = false;
        }
        // A listener may stop, rewind or change the clip: the loop reads the state again after it.
        completed_.dispatch();
        // Still complete means no listener rewound the clip; after a play() from a listener the
        // loop goes on from frame 0.
        if (complete_) return;
    }
}

}  // namespace eng
