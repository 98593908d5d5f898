#pragma once

#include <memory>

#include "engine/ui/AnchorRow.hpp"

namespace game {

/// A row as wide as the screen, of 10 to 25 px: a child on the left and one on the right a menu margin from
/// their edges, one centred in the middle, each centred vertically.
class LineLeftMidleRightGroup : public eng::AnchorRow {
  public:
    LineLeftMidleRightGroup();

    void addLeftChild(std::shared_ptr<eng::DisplayObject> control) { setLeftChild(std::move(control)); }
    void addRightChild(std::shared_ptr<eng::DisplayObject> control) { setRightChild(std::move(control)); }
    void addMidleChild(std::shared_ptr<eng::DisplayObject> control) { setMiddleChild(std::move(control)); }
};

}  // namespace game
