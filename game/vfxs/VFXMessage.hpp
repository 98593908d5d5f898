#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/vfxs/VFX.hpp"

namespace game {

class FingerTextField;

/// A floating text that fades in and out over its duration (pick-ups, awards, hints). One made at the same
/// screen y as the last is put 40 px lower. A locked message keeps its place on the screen while the view
/// moves. Never played: it does its work in its own update. Each message is recorded on the HUD for the
/// state dump.
class VFXMessage final : public VFX {
  public:
    static constexpr double STACK_OFFSET = 40;

    /// What it says, where, for how long, by name.
    struct Settings {
        double x = 0;
        double y = 0;
        std::string message{};
        std::uint32_t color = 0xFFFFFF;
        double duration = 4;
        /// Keeps its place on the screen while the view moves.
        bool lockedInScreen = false;
    };

    VFXMessage(Key key, const Settings& settings);

    void update(double dt) override;
    void die() override;

    const std::shared_ptr<FingerTextField>& text() const { return text_; }
    bool lockedInScreen() const { return lockedInScreen_; }

    /// The screen y of the last message placed in the running gameplay; -1 when none.
    static double lastY();

    /// Phase of the fade, 0 to pi.
    double timeCount = 0;

  private:
    std::shared_ptr<FingerTextField> text_;
    double screenXAtStart_ = 0;
    double screenYAtStart_ = 0;
    double disappearingVelocity_;
    double duration_;
    bool lockedInScreen_;
};

}  // namespace game
