#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/physics/BodyPair.hpp"
#include "game/physics/ShapeBody.hpp"
#include "game/utils/Vector2D.hpp"

namespace game {

/// The shape catalogue: the "pe_" bodies of the game's objects in image pixels, each with its anchor.
/// Built in full at the first lookup, never changed afterwards; lookups hand out independent copies.
class PhysicsData final {
  public:
    /// The catalogue: name (compared exactly) to stored body and anchor.
    using Catalogue = std::map<std::string, BodyPair, std::less<>>;

    PhysicsData() = delete;

    /// A fresh copy of the named body, origin at the anchor; throws MissingBodyError for an unknown name.
    static const ShapeBody& getBody(std::string_view name);
    /// A copy of the named body's anchor in image pixels; throws MissingBodyError for an unknown name.
    static Vector2D getAnchor(std::string_view name);
    /// The whole catalogue, read-only (built if absent).
    static const Catalogue& catalogue();
    /// How many times the catalogue was built: 0 before the first lookup, 1 ever after.
    static std::size_t buildCount();
    /// Area-weighted centroid of shapes (a circle at its centre with area pi r^2); (0, 0) without shapes.
    static Vector2D centreOfMass(const std::vector<BodyShape>& shapes);

  private:
    static const BodyPair& find(std::string_view name);
};

}  // namespace game
