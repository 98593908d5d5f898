#pragma once

#include <memory>

#include "engine/core/Ref.hpp"
#include "game/vfxs/VFX.hpp"

namespace eng {
class Image;
class Sprite;
}  // namespace eng

namespace game {

/// A beam of light from a dying master: two additive images reaching away from the effect's position. It
/// shines while the master lives, then fades and removes itself.
class VFXPillarOfLight final : public VFX {
  public:
    /// Where it shines from, which way, for whom, by name.
    struct Settings {
        double x = 0;
        double y = 0;
        /// Degrees.
        double angle = 0;
        /// It shines while this lives.
        eng::Ref<eng::GameObject> master{};
        /// How far from the point the beam starts.
        double distance = 0;
    };

    VFXPillarOfLight(Key key, Settings settings);

    void update(double dt) override;

    const std::shared_ptr<eng::Sprite>& container() const { return container_; }
    bool hasMother() const { return mother_.alive(); }

  private:
    eng::Ref<eng::GameObject> mother_;
    std::shared_ptr<eng::Sprite> container_;
};

}  // namespace game
