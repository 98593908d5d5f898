#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Texture;

/// Named regions of one image, from a Sparrow/Starling XML layout. Names are kept sorted, so prefix look-ups
/// come back in ascending name order (clip frames numbered 0000, 0001, ... in frame order).
class TextureAtlas final {
  public:
    /// No coordinate may be larger in size, in image px: beyond it a value is a typo.
    static constexpr double kMaxCoordinate = 65536;

    /// Parses the layout over an already loaded image; `source` names the file in error messages.
    /// Throws std::runtime_error on malformed XML, a missing attribute or a region outside the image.
    TextureAtlas(std::shared_ptr<Texture> image, std::string_view xml, const std::string& source);
    /// Loads the XML file and the image its imagePath names (beside it) at a scale factor.
    static std::unique_ptr<TextureAtlas> load(const std::string& xmlPath, double scale = 1);
    /// The imagePath attribute of a layout, for loaders that fetch the image themselves.
    static std::string imagePath(std::string_view xml, const std::string& source);

    /// The region of exactly that name, or null.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    /// Every region whose name starts with the prefix, in ascending name order.
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getNames(const std::string& prefix = "") const;
    const std::shared_ptr<Texture>& image() const { return image_; }
    std::size_t size() const { return regions_.size(); }

  private:
    std::shared_ptr<Texture> image_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> regions_;
};

}  // namespace eng
