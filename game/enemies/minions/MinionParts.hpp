#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace game {

class Piece;
class Thing;

/// The parts the carriers, copters, arms and rings mount that come from the guns and the beach: one place
/// where these minions make them.
class MinionParts final {
  public:
    MinionParts() = delete;

    /// The standard enemy gun with its defaults: it seeks the avatar and fires when on target.
    static std::shared_ptr<Piece> standardGun();
    /// A gun held at world rotation 0 (pointing down) that fires constantly, shotsPerSecond a second.
    static std::shared_ptr<Piece> downwardGun(double shotsPerSecond);
    /// A new tsunami stone (world coordinates).
    static std::shared_ptr<Thing> tsunamiStone(double x, double y);
    /// The first texture of a clip's prefix (a shadow's picture), or the prefix itself when none is loaded.
    static std::string_view firstTexture(std::string_view prefix);
};

}  // namespace game
