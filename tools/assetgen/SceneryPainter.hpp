#pragma once

#include "tools/assetgen/Canvas.hpp"
#include "tools/assetgen/Entry.hpp"

namespace assetgen {

/// The scenery's placeholder art: background strips that read as the place they stand for (temple floors and
/// ruins, forest, beach, factory rooms, lava), the side props of the city foreground, the volcano's ground
/// tiles and the moles. Strips join up with any other strip of their kind above or below them.
class SceneryPainter final {
  public:
    /// Draws frame (or set member) `index` of the entry when its art is a scenery style; false otherwise.
    static bool paint(Canvas& c, const Entry& e, int index);
};

}  // namespace assetgen
