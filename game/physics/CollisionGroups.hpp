#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "game/physics/CategoryRegistry.hpp"

namespace game {

/// The names of the ten collision categories, their registration and the contact rule between objects.
class CollisionGroups final {
  public:
    CollisionGroups() = delete;

    /// Enemy pieces and what moves with them.
    static constexpr std::string_view PIECE = "p";
    /// The player's finger.
    static constexpr std::string_view FINGER = "f";
    /// Altar platforms and buttons.
    static constexpr std::string_view ALTAR = "al";
    /// The player's powers.
    static constexpr std::string_view POWER_ALLY = "pAl";
    /// The enemies' powers and hazards.
    static constexpr std::string_view POWER_ENEMY = "pEn";
    /// Props, townspeople, safe ground, hideouts.
    static constexpr std::string_view ADORNMENT = "ad";
    /// Water: registered, used by no object.
    static constexpr std::string_view WATER = "w";
    /// Sniffer drones, which notice one another.
    static constexpr std::string_view SNIFFER = "snif";
    /// The crab boss's volleyball.
    static constexpr std::string_view VOLLEYBALL = "volley";
    /// The crab boss.
    static constexpr std::string_view CRAB = "crab";

    /// The names in the order addGroups registers them (which differs from the declaration order above).
    static constexpr std::array<std::string_view, 10> REGISTRATION_ORDER = {
        PIECE, FINGER, POWER_ENEMY, POWER_ALLY, ALTAR, ADORNMENT, SNIFFER, VOLLEYBALL, CRAB, WATER};

    /// Registers the ten names in REGISTRATION_ORDER; registering again changes no bit.
    static void addGroups(CategoryRegistry& registry);
    /// The bitwise OR of the bits of names.
    static std::uint32_t bitsOf(const CategoryRegistry& registry,
                                std::initializer_list<std::string_view> names);
    /// Whether two objects may touch: each one's categories share a bit with the other's mask.
    static constexpr bool canContact(std::uint32_t categoriesA, std::uint32_t maskA,
                                     std::uint32_t categoriesB, std::uint32_t maskB) {
        return (categoriesA & maskB) != 0 && (categoriesB & maskA) != 0;
    }
};

}  // namespace game
