#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/ConstructionKey.hpp"
#include "engine/framework/GameObject.hpp"
#include "game/RenderOrderGroup.hpp"

namespace eng {
class DisplayObject;
class MovieClip;
class ParticleSystem;
class SoundInstance;
}  // namespace eng

namespace game {

/// A world effect: a particle system, an animated clip or a view of its own, at a world position. Built
/// stopped; its creator starts it with play(). A running effect removes itself once its particles and clip
/// are done, or when it lies more than SAFE_DIST_TO_REMOVE beyond the view, unless enableKill is off. Kinds
/// are made with VFX::make alone (their constructors take a Key only make issues), which adds them to the
/// gameplay state once fully built: no effect exists that is not shown.
class VFX : public eng::GameObject {
  public:
    static constexpr double SAFE_DIST_TO_REMOVE = 50;
    static constexpr double INFINITE = std::numeric_limits<double>::infinity();

    /// Issued by make alone; every constructor of the family takes one and hands it to its base.
    using Key = eng::ConstructionKey<VFX>;

    /// Builds a kind and hands it to the gameplay state.
    template <typename T, typename... Args>
    requires std::constructible_from<T, Key, Args...>
    static std::shared_ptr<T> make(Args&&... args) {
        auto effect = std::make_shared<T>(Key{}, std::forward<Args>(args)...);
        static_cast<VFX&>(*effect).attach(effect);
        return effect;
    }

    explicit VFX(Key key, std::shared_ptr<eng::ParticleSystem> particleSystem = nullptr,
                 std::shared_ptr<eng::MovieClip> clip = nullptr,
                 unsigned renderGroup = RenderOrderGroup::WORLD_EFFECT_DEFAULT,
                 double emissionDuration = INFINITE);
    ~VFX() override;

    void update(double dt) override;
    /// Pauses: clip hidden and halted, no emission; living particles die out.
    virtual void stop();
    /// Starts a stopped effect, or restarts the emission of a running one.
    virtual void play();
    /// Ends gracefully: no new particles, the clip plays to its end, then the effect removes itself. A
    /// stopped effect goes once its last particles have died (so stopped glows and trails do not pile up).
    virtual void die();
    void destroy() override;

    void setX(double x) override;
    void setY(double y) override;
    void setRotation(double degrees) override;
    void setVisible(bool on) override;
    void setGroup(int group) override;

    /// Position relative to the view.
    double screenX() const;
    double screenY() const;
    void setScreenX(double x);
    void setScreenY(double y);

    bool isPaused() const { return paused_; }
    bool particlesFinished() const { return psFinished_; }
    bool clipFinished() const { return mcFinished_; }
    double finishTimer() const { return psFinishTimer_; }
    const std::shared_ptr<eng::ParticleSystem>& particleSystem() const { return particleSystem_; }
    const std::shared_ptr<eng::MovieClip>& clip() const { return mc_; }
    /// The group whose particle layer holds the system (the one given at construction).
    unsigned particleGroup() const { return psGroup_; }
    /// Whether construction ran (a gameplay state was there).
    bool built() const { return built_; }

    /// Whether the effect may remove itself when finished or off the view.
    bool enableKill = true;
    /// The looping sound of the kinds that have one.
    std::shared_ptr<eng::SoundInstance> soundInstance;

  protected:
    /// Runs once the effect is fully constructed and shared: adds it to the gameplay state.
    virtual void attach(const std::shared_ptr<VFX>& self);
    /// The looping sound of trails and glows: play starts it (or resumes the one held), stop drops it, die
    /// stops it and keeps it held.
    void playLoopingSound(const std::string& name);
    void stopLoopingSound();
    void endLoopingSound();
    /// Particle colours in place of the configuration's (its alphas stay).
    void setParticleColors(std::uint32_t startColor, std::uint32_t endColor);

    /// Puts the view on the object's position (the state does it again after every frame).
    void syncView();
    /// Makes `view` the effect's view, placed on the effect.
    void setEffectView(std::shared_ptr<eng::DisplayObject> view);

    bool paused_ = false;
    std::shared_ptr<eng::ParticleSystem> particleSystem_;
    double particleSystemEmissionDuration_ = 0;
    double psFinishTimer_ = 0;
    bool psFinished_ = false;
    unsigned psGroup_ = 0;
    std::shared_ptr<eng::MovieClip> mc_;
    bool mcFinished_ = false;

  private:
    void particlesStep(double dt);
    double lifeOfParticles() const;

    bool built_ = false;
};

}  // namespace game
