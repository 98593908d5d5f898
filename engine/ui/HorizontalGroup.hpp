#pragma once

#include <memory>

#include "engine/ui/LayoutGroup.hpp"

namespace eng {

/// A row: children left to right with a gap, centred vertically on the tallest.
class HorizontalGroup : public LayoutGroup {
  public:
    static constexpr double kDefaultGap = 2;

    explicit HorizontalGroup(double gap = kDefaultGap) : gap_(gap) {}
    double gap() const { return gap_; }
    void setGap(double g) {
        if (g != gap_) gap_ = g, extentChanged();
    }

  protected:
    void layout() override;

  private:
    double gap_;
};

}  // namespace eng
