#pragma once

namespace eng {

/// A pass that only `Maker` can issue. A constructor that takes one can be reached through Maker's factory
/// alone, so no object of the family exists without the steps that factory runs after construction.
template <typename Maker>
class ConstructionKey final {
  public:
    ConstructionKey(const ConstructionKey&) = default;
    ConstructionKey& operator=(const ConstructionKey&) = default;

  private:
    friend Maker;
    ConstructionKey() = default;
};

}  // namespace eng
