#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

class GeniusShockArt;

/// One colour button of the memory game, riding the saucer's bottom ring. The avatar's touch lights it for
/// 0.5 s with its note and reports its colour; while it is electrified the touch instead costs the avatar a
/// life. The player's powers pass through it.
class GeniusButton final : public Piece {
  public:
    /// A colour is its identity and its dark tint (low 24 bits), with an opaque alpha byte.
    static constexpr std::uint32_t COLOR_YELLOW = 0xFF666600;
    static constexpr std::uint32_t COLOR_GREEN = 0xFF006600;
    static constexpr std::uint32_t COLOR_RED = 0xFF660000;
    static constexpr std::uint32_t COLOR_BLUE = 0xFF003366;
    static constexpr double TOUCH_LIGHT_TIME = 0.5;
    static constexpr std::size_t VIEW_UNPRESSED = 0;
    static constexpr std::size_t VIEW_PRESSED = 1;

    using Callback = std::function<void(std::uint32_t color)>;

    GeniusButton(Key key, Callback callbackFunction, std::uint32_t color);

    void update(double dt) override;
    void initialize(const eng::Params* params) override;
    bool hit(double value, double chargeValue = 1) override;

    /// Lit with its note, unless lit already.
    void startPress();
    /// Dark again, once no light time is left.
    void stopPress();
    /// Lit for that long.
    void pressFor(double time);
    void shockOn();
    void shockOff();

    std::uint32_t color() const { return color_; }
    /// The tint while lit.
    std::uint32_t lightColor() const;
    const std::string& noteSound() const { return noteSound_; }
    bool pressing() const { return pressing_; }
    double pressingTime() const { return pressingTime_; }
    bool underShock() const { return underShock_; }
    GeniusShockArt* shockArt() const;

    /// The note sound of a colour ("" for none of the four).
    static std::string noteSoundOf(std::uint32_t color);

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void initViews() override;
    void afterConstruct() override;
    void handleBeginContactWithFinger(Finger& finger) override;
    void handleEndContactWithFinger(Finger& finger) override;

  private:
    static constexpr std::uint32_t COLOR_YELLOW_LIGHT = 0xFFFFFFCC;
    static constexpr std::uint32_t COLOR_GREEN_LIGHT = 0xFFCCFFCC;
    static constexpr std::uint32_t COLOR_RED_LIGHT = 0xFFFFCCCC;
    static constexpr std::uint32_t COLOR_BLUE_LIGHT = 0xFFCCE5FF;

    Callback callback_;
    std::uint32_t color_;
    std::string noteSound_;
    double pressingTime_ = 0;
    bool pressing_ = true;
    bool underShock_ = false;
    eng::Ref<GeniusShockArt> shockArt_;
    std::shared_ptr<PieceSlot> shockSlot_;
};

}  // namespace game
