#pragma once

#include <memory>
#include <string>

#include "engine/core/Signal.hpp"
#include "engine/display/Sprite.hpp"

namespace game {

class HUD;

/// Base of the HUD effects: a sprite of the HUD in screen coordinates, updated by the HUD's pass with the
/// real frame time and taken off once its kill flag is set. Make one with HUDVFX::make so the HUD holds it.
class HUDVFX : public eng::Sprite {
  public:
    explicit HUDVFX(bool inFront = true);
    ~HUDVFX() override;

    /// Builds the effect and registers it with the running state's HUD (needs a HUD).
    template <typename T, typename... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        auto effect = std::make_shared<T>(std::forward<Args>(args)...);
        effect->registerWithHud();
        static_cast<HUDVFX&>(*effect).onAdded();
        return effect;
    }

    /// The per-frame hook (base: nothing).
    virtual void update(double dt);
    /// Sets the kill flag, then dispatches dieSignal.
    virtual void die();

    bool kill = false;
    eng::Signal<> dieSignal;
    bool isInFront() const { return inFront_; }
    /// The class name and texts, as the dump lists the effect.
    virtual std::string className() const { return "HUDVFX"; }
    virtual std::string text1() const { return ""; }
    virtual std::string text2() const { return ""; }

  protected:
    /// Registers with FingerState::state()->headsUpDisplay.
    void registerWithHud();
    /// Runs once the HUD holds the effect (sounds, tweens on the HUD clock).
    virtual void onAdded() {}
    HUD* hud_ = nullptr;

  private:
    bool inFront_;
};

}  // namespace game
