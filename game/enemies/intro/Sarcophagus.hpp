#pragma once

#include <array>
#include <memory>

#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

class AltarButton;
class PieceSlot;
class SarcophagusWall;

/// The first chapter's opening set piece: a sealed sarcophagus with three walls and, below it, an altar
/// button that gives the blue hold weapon. It cannot be hurt and never hurts; once its three walls are
/// broken the screen flashes and shakes and it goes.
class Sarcophagus final : public Piece {
  public:
    static constexpr int GROUP = 8;
    static constexpr double BUTTON_X = 80;
    static constexpr double BUTTON_Y = 540;
    static constexpr double BUTTON_CHARGE = 2.5;
    static constexpr double SLOT_Y = -2;
    static constexpr double SLOT_SIDE = 30;
    static constexpr const char* HINT = "Just HOLD your finger to SHOOT.";
    static constexpr std::uint32_t HINT_COLOR = 0xD7D8FD;
    static constexpr double HINT_TIME = 9;
    static constexpr double HINT_Y = 50;
    static constexpr std::uint32_t OPEN_FLASH = 0xFFFFFF;
    static constexpr double OPEN_FLASH_TIME = 3;
    static constexpr double OPEN_SHAKE = 5;
    static constexpr double OPEN_SHAKE_TIME = 2;

    explicit Sarcophagus(Key key);

    /// Never hurt: a hit of 0 shakes it, and any hit charges the tap weapon.
    bool hit(double value, double chargeValue = 1) override;
    void update(double dt) override;
    /// The flash and the shake, then its removal with the walls: no points, no explosion, no signalDead.
    void die(bool reward) override;

    /// The three walls, left to right.
    const std::array<std::shared_ptr<SarcophagusWall>, 3>& walls() const { return walls_; }
    AltarButton* button() const;

  protected:
    void initThing() override;
    /// A piece's categories without the avatar's shots: its body covers the whole field around the walls,
    /// and the shots must fly on through it to them.
    void initCollisionInfo() override;
    void initViews() override;
    void afterConstruct() override;
    void handleBeginContactWithFinger(Finger& finger) override;
    void handleEndContactWithFinger(Finger& finger) override;

  private:
    void onDestroyButton();

    std::array<std::shared_ptr<PieceSlot>, 3> slots_;
    std::array<std::shared_ptr<SarcophagusWall>, 3> walls_;
    eng::Ref<Thing> myButton_;
    bool opened_ = false;
};

}  // namespace game
