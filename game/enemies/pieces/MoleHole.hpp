#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/enemies/pieces/Piece.hpp"

namespace game {

class MoleHoleSet;

/// A hole on the ground out of which its set's moles come. A red mole hurts the avatar when touched and fires
/// three plasma shots as it goes back in; a green one flashes green and dies at a touch. Either dies at one
/// hit while it is out; the hole stays. It takes no part in nearest-enemy searches.
class MoleHole final : public Piece {
  public:
    static constexpr double TIME_TO_HIDE_MIN = 0.85;
    static constexpr double TIME_TO_HIDE_MAX = 1.5;
    static constexpr std::int32_t TYPE_NOTHING = 0;
    static constexpr std::int32_t TYPE_RED = 1;
    static constexpr std::int32_t TYPE_GREEN = 2;
    static constexpr int GROUP = 2;
    static constexpr std::int32_t POINTS = 200;
    /// The three shots of a red mole going in: down, down-left, down-right.
    static constexpr double SHOT_DIRECTIONS[3] = {0, 45, -45};

    MoleHole(Key key, std::weak_ptr<MoleHoleSet> moles, std::string name = "moleHole",
             std::shared_ptr<const eng::Params> params = nullptr);
    ~MoleHole() override;

    bool isInGame() const override { return false; }
    void update(double dt) override;
    /// Nothing while no mole is out; else (with reward, its points) the mole is destroyed at once and the
    /// hole is empty again.
    void die(bool reward) override;

    /// The empty-hole view shows (a mole going back in still counts as present).
    bool hasNoMoles() const;
    /// A mole of the type comes out: life restored, its stay drawn, collisions on.
    void comeOut(std::int32_t type);
    /// The mole goes back in (a red one firing); nothing when collisions are off already.
    void hide();

    std::int32_t moleType() const { return moleType_; }
    /// Seconds before the mole out hides.
    double timeCount() const { return timeCount_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    void handleBeginContactWithFinger(Finger& finger) override;
    void handleEndContactWithFinger(Finger& /*finger*/) override {}

  private:
    void showItself();
    void reallyHide();
    void fireShots();
    /// A clip-end listener that does nothing once the hole is gone.
    std::function<void()> guarded(void (MoleHole::*step)());

    std::size_t img_nothing = 0;
    std::size_t img_redComingOut = 0;
    std::size_t img_redStay = 0;
    std::size_t img_redComingIn = 0;
    std::size_t img_greenComingOut = 0;
    std::size_t img_greenStay = 0;
    std::size_t img_greenComingIn = 0;
    std::weak_ptr<MoleHoleSet> master;
    std::int32_t moleType_ = TYPE_NOTHING;
    double timeCount_ = 0;
};

}  // namespace game
