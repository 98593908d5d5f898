#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ConstructionKey.hpp"
#include "engine/framework/GameObject.hpp"
#include "engine/framework/Params.hpp"
#include "game/factories/PoolObjectParams.hpp"

namespace eng {
class DisplayObject;
class MovieClip;
}  // namespace eng

namespace game {

/// The record of the effect pools: x, y, group, and the kinds' color, amount and imageType.
using PoolVFXParams = PoolObjectParams;

/// Base of the pooled effects (explosions, hit marks, score pop-ups, tap marks): no particles, never stopped,
/// each draw from its pool initialises it afresh from the record and then runs play(); it goes back to its
/// pool by setting its kill flag.
class PoolVFX : public eng::GameObject {
  public:
    /// Issued by PoolVFX alone, for the class values it hands to the effect pools: a pooled effect exists
    /// only in its pool, which shows it each time it is drawn.
    using Key = eng::ConstructionKey<PoolVFX>;

    explicit PoolVFX(Key key, std::string name = "PoolVFX", std::shared_ptr<eng::MovieClip> clip = nullptr);
    ~PoolVFX() override;

    /// Applies the record's fields to the properties of the same names, then play().
    void initialize(const eng::Params* params) override;
    /// Puts the four kinds into the effect pools of Factories in place of their stand-ins; run before the
    /// first gameplay state builds its pools.
    static void registerPooledClasses();

    /// Runs at the end of every initialize (empty here).
    virtual void play();

    const std::shared_ptr<eng::MovieClip>& mc() const { return mc_; }
    /// Pivots the clip on its centre, puts it on the game clock, starts it and makes it the view.
    void setMc(std::shared_ptr<eng::MovieClip> clip);

    void setX(double x) override;
    /// Degrees; the state turns the view by it.
    void setRotation(double degrees) override;
    void setY(double y) override;
    void setVisible(bool on) override;
    void setGroup(int group) override;
    void destroy() override;

  private:
    /// The class value of a kind, made with a key of PoolVFX's.
    template <typename T>
    static eng::ClassRef pooledClass(std::string name);

  protected:
    /// The kind's fields of the record (color, amount, imageType); the base applies x, y and group.
    virtual void applyParams(const PoolVFXParams& params);
    /// Makes `view` the effect's view, placed on the effect.
    void setEffectView(std::shared_ptr<eng::DisplayObject> view);
    void syncView();

    std::shared_ptr<eng::MovieClip> mc_;
};

}  // namespace game
