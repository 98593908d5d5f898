#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "game/enemies/pieces/Piece.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

/// A ground turret that alternates between closed (it can neither be hit nor hurt) and open, when it fires a
/// burst of small plasma shots at the avatar, or where the avatar last was. Its death leaves a wrecked trap.
class Turret final : public Piece {
  public:
    /// Seconds from the start of closing to the next opening.
    static constexpr double TIME_CLOSED = 2;
    /// Seconds from the start of opening, counted only while no shots are left, before it may close.
    static constexpr double TIME_OPENED = 0.25;
    static constexpr double LIFE = 6;
    static constexpr std::int32_t POINTS = 200;
    static constexpr double DEFAULT_TIME_TO_SHOOT = 0.25;
    static constexpr int DEFAULT_NUMBER_OF_SHOTS = 7;
    /// The aim before the avatar has ever been in the world.
    static constexpr double DEFAULT_TARGET_X = 80;
    static constexpr double DEFAULT_TARGET_Y = 220;
    /// The shots leave this far below the turret's centre.
    static constexpr double MUZZLE_OFFSET_Y = 5;
    static constexpr double CLIP_FPS = 12;
    static constexpr double CLOSING_FPS = 36;
    static constexpr double OPENING_FPS = 24;

    /// Where it stands and how it fires, by name.
    struct Settings {
        /// Its world point.
        double x = 0;
        double y = 0;
        /// Seconds between the shots of a burst, and from the end of opening to the first.
        double timeToShoot = DEFAULT_TIME_TO_SHOOT;
        /// Shots of a burst.
        int numberOfShots = DEFAULT_NUMBER_OF_SHOTS;
    };

    explicit Turret(Key key);
    Turret(Key key, const Settings& settings);

    void update(double dt) override;
    void enableCollisions() override;
    /// The piece's death, then a wrecked trap where it stood.
    void die(bool reward) override;

    /// Open closes, closed opens; nothing while a clip plays.
    void toggleMode();
    void open();
    void close();
    /// One shot at the aim point, unless the shots left are negative.
    void shoot();

    bool isOpen() const { return currentView() == idOpen_; }
    bool isClosed() const { return currentView() == idClosed_; }
    bool isOpening() const { return currentView() == idOpening_; }
    bool isClosing() const { return currentView() == idClosing_; }
    const Vector2D& target() const { return target_; }
    int numberOfShotsNow() const { return numberOfShotsNow_; }
    double changeModeCount() const { return changeModeCount_; }
    double shootTimeCount() const { return shootTimeCount_; }
    const Settings& settings() const { return settings_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    /// Shows a view and runs `then` when its clip ends.
    void playThen(std::size_t view, const std::function<void()>& then);
    void reallyClose();
    void reallyOpen();

    Settings settings_;
    std::size_t idClosed_ = 0;
    std::size_t idClosing_ = 0;
    std::size_t idOpen_ = 0;
    std::size_t idOpening_ = 0;
    Vector2D target_{DEFAULT_TARGET_X, DEFAULT_TARGET_Y};
    int numberOfShotsNow_ = 0;
    double shootTimeCount_ = 0;
    double changeModeCount_;
    bool wreckLeft_ = false;
};

}  // namespace game
