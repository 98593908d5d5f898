#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Canvas.hpp"

namespace assetgen {

/// Packs named pictures into pages and writes them as Sparrow/Starling XML atlases (PNG + XML), once per
/// scale.
class AtlasWriter final {
  public:
    static constexpr int kPageWidth = 1024;   ///< page width at 1x
    static constexpr int kPageHeight = 1024;  ///< largest page height at 1x
    static constexpr int kPadding = 1;  ///< empty pixels between regions, so nearest sampling never bleeds

    /// Adds a picture under its texture name.
    void add(std::string name, Canvas picture);
    /// Writes pages "atlasN.png" + "atlasN.xml" into dir at the given pixel scale; returns the page count.
    int write(const std::string& dir, int scale) const;
    /// Lays the pictures out (call once before write).
    void pack();

  private:
    struct Item final {
        std::string name;
        Canvas picture;
        int page = 0, x = 0, y = 0;
    };
    std::vector<Item> items_;
    std::vector<int> pageHeights_;
};

}  // namespace assetgen
