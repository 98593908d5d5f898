#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/framework/ClassRef.hpp"
#include "game/items/AltarBase.hpp"

namespace game {

class IItem;

/// An altar base whose item button carries a new colour weapon drawn uniformly from the eight, less the
/// classes a level excludes. It never sprints.
class AltarBaseRandomItem final : public AltarBase {
  public:
    /// The eight weapons, in order.
    static constexpr const char* POSSIBLE_ITEM_NAMES[] = {"HoldBlue", "HoldGreen", "HoldRed", "HoldYellow",
                                                          "TapBlue",  "TapGreen",  "TapRed",  "TapYellow"};

    /// The weapons a level excludes are left out of the draw.
    AltarBaseRandomItem(Key key, const Settings& settings, std::vector<eng::ClassRef> impossibleItems = {});

    /// The classes not excluded (every class when the exclusions leave none, with a warning line), one drawn
    /// uniformly: it becomes chosenItem and a new object of it is the result.
    std::shared_ptr<IItem> chooseRandomItem(const std::vector<eng::ClassRef>& impossibleItems = {});
    /// The class of the item drawn, or the empty class.
    const eng::ClassRef& chosenItem() const { return chosenItem_; }
    const std::vector<eng::ClassRef>& possibleItems() const { return possibleItems_; }
    /// The eight weapon classes as the class registry knows them (those not registered are left out).
    static std::vector<eng::ClassRef> allItems();

  protected:
    void afterConstruct() override;

  private:
    eng::ClassRef chosenItem_;
    std::vector<eng::ClassRef> possibleItems_;
    std::vector<eng::ClassRef> impossibleItems_;
};

}  // namespace game
