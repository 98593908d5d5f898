#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "engine/core/ConstructionKey.hpp"
#include "engine/core/Signal.hpp"
#include "engine/display/Sprite.hpp"

namespace game {

class HUD;

/// Base of the HUD effects: a sprite of the HUD in screen coordinates, updated by the HUD's pass with the
/// real frame time and taken off once its kill flag is set. Made with HUDVFX::make alone (the constructors
/// take a Key only make issues), which registers it with the running state's HUD before anything else sees
/// it, so no effect exists unshown.
class HUDVFX : public eng::Sprite {
  public:
    using Key = eng::ConstructionKey<HUDVFX>;

    explicit HUDVFX(Key key, bool inFront = true);
    ~HUDVFX() override;

    /// Builds the effect and registers it with the running state's HUD (throws without one).
    template <typename T, typename... Args>
    requires std::constructible_from<T, Key, Args...>
    static std::shared_ptr<T> make(Args&&... args) {
        auto effect = std::make_shared<T>(Key{}, std::forward<Args>(args)...);
        effect->registerWithHud();
        static_cast<HUDVFX&>(*effect).onAdded();
        return effect;
    }

    /// The per-frame hook (base: nothing).
    virtual void update(double dt);
    /// The finished flag the HUD's pass reads right after update.
    bool kill() const { return kill_; }
    /// Kinds that must act when they finish override this.
    virtual void setKill(bool on) { kill_ = on; }
    /// setKill(true) through the (possibly overridden) setter, then dieSignal.
    virtual void die();

    eng::Signal<> dieSignal;
    bool isInFront() const { return inFront_; }
    /// The class name and texts, as the dump lists the effect.
    virtual std::string className() const { return "HUDVFX"; }
    virtual std::string text1() const { return ""; }
    virtual std::string text2() const { return ""; }
    /// Whether the HUD lists the effect as it arrives (kinds that announce their own events say no).
    virtual bool announcedOnAdd() const { return true; }

    /// One decimal when num has a fraction ("2.5", "0.3"), else the plain integer ("7").
    static std::string getNiceStringFromNumber(double num);

  protected:
    /// Registers with the running gameplay's HUD.
    void registerWithHud();
    /// Runs once the HUD holds the effect (sounds, tweens on the HUD clock).
    virtual void onAdded() {}
    HUD* hud_ = nullptr;

  private:
    bool inFront_;
    bool kill_ = false;
};

}  // namespace game
