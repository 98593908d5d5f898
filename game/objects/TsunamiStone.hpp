#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Signal.hpp"
#include "game/Thing.hpp"

namespace game {

class Tsunami;

/// A shootable stone of the beach. Every stone shares one fill meter, kept for the whole run of the game (a
/// replayed beach keeps what the last attempt left): each player shot that hits a stone adds its damage and
/// tints every stone a little bluer, and a full meter calls the tsunami. While a wave is under way (10 s at
/// most) the stones that were there show their full look and ignore shots.
class TsunamiStone final : public Thing {
  public:
    static constexpr double CAPACITY = 5;
    /// The longest the full look lasts.
    static constexpr double FULL_DURATION = 10;
    /// The tint of an empty meter, and the blue a full one tends to.
    static constexpr std::uint32_t EMPTY_COLOR = 0xFFFFFF;
    static constexpr std::uint32_t FULL_COLOR = 0x3333FF;
    static constexpr std::uint32_t HIT_FLASH_COLOR = 0x3333FF;
    static constexpr double HIT_EFFECT_TIME = 0.2;
    static constexpr double HIT_DISTORT_FORCE = 0.25;
    static constexpr double SHADOW_SCALE = 1.2;
    static constexpr double SHADOW_HEIGHT = 2;
    static constexpr double FPS = 12;

    /// World coordinates.
    explicit TsunamiStone(Key key, double x = 0, double y = 0);

    /// While the filling look shows: a bounce, a blue flash and the damage into the meter. Never destroys
    /// the stone and charges nothing.
    bool hit(double value, double chargeValue = 1) override;
    void update(double dt) override;
    /// The removal, then the stone no longer hears the meter.
    void destroy() override;

    /// Whether the stone shows its full look.
    bool showsFull() const;

    // ---- the shared meter ---------------------------------------------------------------------------------
    /// The meter's content (0 outside a game session).
    static double filled();
    /// The tint every stone takes.
    static std::uint32_t allColor();
    /// How long the full look has lasted.
    static double fullTime();
    /// The wave the last filling made, while it is there.
    static Tsunami* tsunami();
    /// Adds to the meter; a full meter empties, makes a wave unless one is under way and shows every stone
    /// full.
    static void fill(double value);
    /// The meter empty, the wave forgotten, every stone back to its filling look.
    static void refresh();

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    void showFilled();
    void showFull();
    void showRefreshed();

    double startX_;
    double startY_;
    std::size_t fillingView_ = 0;
    std::size_t fullView_ = 0;
    eng::Signal<>::Id fillListener_ = 0;
    eng::Signal<>::Id fullListener_ = 0;
    eng::Signal<>::Id refreshListener_ = 0;
};

}  // namespace game
