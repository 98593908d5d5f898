#pragma once

#include <memory>
#include <string>

#include "game/factories/UncertainTextureSprite.hpp"

namespace eng {
class Image;
}

namespace game {

/// One city prop of the foreground, pooled per texture: drawn for the right edge (the left column mirrors
/// it), with its own vertical parallax, hidden until it first comes into view and killed (back to its pool)
/// once it has left the view again. A hit makes it jitter in size about its centre.
class ForegroundProp final : public UncertainTextureSprite {
  public:
    static constexpr int GROUP = 7;
    /// The weakest jitter a hit gives.
    static constexpr double MIN_DAMAGE = 0.03;
    /// Seconds a jitter lasts.
    static constexpr double DAMAGE_DURATION = 1;

    explicit ForegroundProp(std::string name = "foreground_prop");
    ~ForegroundProp() override;

    /// Makes this the class the foreground pool draws; before the pools are made.
    static void registerPooledClass();

    void initialize(const eng::Params* params) override;
    void update(double timeDelta) override;

    /// The picture, or null when its texture was not found.
    std::shared_ptr<eng::Image> image() const;
    /// Starts or strengthens the jitter.
    void damage(double intensity);

    /// Drawn (and not mirrored) for the right column.
    bool right() const { return right_; }
    /// It has been in view since it was drawn.
    bool inScreen() const { return inScreen_; }
    /// Its picture shows (it has come into view and is not back in its pool).
    bool shown() const;
    double distortionForce() const { return _distortionForce; }
    double distortionDuration() const { return _distortionDuration; }

  private:
    void restoreRest();

    double _distortionDuration = 0;
    double _distortionForce = 0;
    double _distortionDecay = 0;
    double restWidth_ = 0;
    double restHeight_ = 0;
    bool inScreen_ = false;
    bool right_ = true;
    bool restPositionKnown_ = false;
    double restX_ = 0;
    double restY_ = 0;
};

}  // namespace game
