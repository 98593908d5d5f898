#pragma once

#include <optional>
#include <string_view>

namespace game {

/// Draw layers: an object in a higher group is drawn over every object in a lower one. Group 0 (the scrolling
/// background) is BACKMOST_BACKGROUND - 1 and group 13 (the spirit-attack rocket) FRONTMOST_FRONTGROUND + 1.
class RenderOrderGroup final {
  public:
    RenderOrderGroup() = delete;

    /// Background, back: ground contours, fire-ball spots.
    static constexpr unsigned BACKMOST_BACKGROUND = 1;
    /// Background, middle: safe-ground tiles, mole holes.
    static constexpr unsigned MIDDLE_BACKGROUND = 2;
    /// Background, front: shadows; the back particle layer.
    static constexpr unsigned FRONTMOST_BACKGROUND = 3;
    /// Ground objects, back: props, altars.
    static constexpr unsigned BACKMOST_GROUND_OBJECT = 4;
    /// Ground objects, middle: the default of every game object.
    static constexpr unsigned MIDDLE_GROUND_OBJECT = 5;
    /// Ground objects, front: world effects; the ground particle layer.
    static constexpr unsigned FRONTMOST_GROUND_OBJECT = 6;
    /// Air objects, back: city props, sniffer drones.
    static constexpr unsigned BACKMOST_AIR_OBJECT = 7;
    /// Air objects, middle: copters, conveyers, saucer parts.
    static constexpr unsigned MIDDLE_AIR_OBJECT = 8;
    /// Air objects, front: the volleyball; the air particle layer.
    static constexpr unsigned FRONTMOST_AIR_OBJECT = 9;
    /// Foreground, back: powers.
    static constexpr unsigned BACKMOST_FRONTGROUND = 10;
    /// Foreground, middle: the villain, boss-death explosions.
    static constexpr unsigned MIDDLE_FRONTGROUND = 11;
    /// Foreground, front: flash, fade, score pop-ups, hit and tap marks; the front particle layer.
    static constexpr unsigned FRONTMOST_FRONTGROUND = 12;

    /// The group of a game object that chooses none.
    static constexpr unsigned GAME_OBJECT_DEFAULT = MIDDLE_GROUND_OBJECT;
    /// The group of a world effect that asks for none.
    static constexpr unsigned WORLD_EFFECT_DEFAULT = FRONTMOST_GROUND_OBJECT;
    /// The group of a power that asks for none.
    static constexpr unsigned POWER_DEFAULT = BACKMOST_FRONTGROUND;

    /// Group of the back particle layer.
    static constexpr unsigned PARTICLES_BACK = FRONTMOST_BACKGROUND;
    /// Group of the ground particle layer.
    static constexpr unsigned PARTICLES_GROUND = FRONTMOST_GROUND_OBJECT;
    /// Group of the air particle layer.
    static constexpr unsigned PARTICLES_AIR = FRONTMOST_AIR_OBJECT;
    /// Group of the front particle layer.
    static constexpr unsigned PARTICLES_FRONT = FRONTMOST_FRONTGROUND;
    /// Sprite names of the four particle layers, back to front.
    static constexpr std::string_view PARTICLE_LAYER_NAMES[4] = {"ps_Back", "ps_Ground", "ps_Air",
                                                                 "ps_Front"};

    /// The group of the particle layer that draws a system asking for group g: the first layer at g or above;
    /// none above the front layer (such a system is not drawn).
    static constexpr std::optional<unsigned> particleLayerFor(unsigned g) {
        for (const unsigned layer : {PARTICLES_BACK, PARTICLES_GROUND, PARTICLES_AIR, PARTICLES_FRONT}) {
            if (g <= layer) return layer;
        }
        return std::nullopt;
    }
    /// Index 0..3 into PARTICLE_LAYER_NAMES of the layer that draws group g; none above the front layer.
    static constexpr std::optional<unsigned> particleLayerIndexFor(unsigned g) {
        if (g > PARTICLES_FRONT) return std::nullopt;
        return g <= PARTICLES_BACK ? 0u : (g - 1) / 3;
    }
};

}  // namespace game
