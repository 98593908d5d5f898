#pragma once

#include <memory>

#include "engine/core/ConstructionKey.hpp"
#include "engine/framework/GameObject.hpp"

namespace game {

/// A burst of explosions over an area that fall due faster and faster, opened by a flash and closed by a
/// flash and a shake. A plain object of the gameplay state that starts when made, and is made by
/// VFXDramaticExplosion::make alone (its constructor takes a Key only make issues).
class VFXDramaticExplosion final : public eng::GameObject {
  public:
    static constexpr std::uint32_t OPEN_FLASH_COLOR = 0xFFEFDE;
    static constexpr double OPEN_FLASH_TIME = 0.1;
    static constexpr std::uint32_t CLOSE_FLASH_COLOR = 0xFFEFDD;
    static constexpr double CLOSE_FLASH_TIME = 0.25;
    static constexpr double SHAKE_FORCE = 2;
    static constexpr double SHAKE_TIME = 1;

    /// The multiplier lies in (0, 1).
    /// The area (world, from its top-left corner), how long and how fast the explosions come, by name.
    struct Settings {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        double duration = 1;
        /// Each wait is the one before times this (below 1: faster and faster).
        double multiplier = 0.75;
        unsigned renderGroup = 11;
    };

    static std::shared_ptr<VFXDramaticExplosion> make(const Settings& settings);

    using Key = eng::ConstructionKey<VFXDramaticExplosion>;
    VFXDramaticExplosion(Key key, const Settings& settings);

    void update(double dt) override;

    double explosionDuration;
    double maxDuration;
    double multiplier;
    double count;
    double areaX, areaY, width, height;
    unsigned renderGroup;
    /// Explosions drawn so far.
    int explosions() const { return explosions_; }

  private:
    int explosions_ = 0;
    bool ended_ = false;
};

}  // namespace game
