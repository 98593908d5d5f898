#pragma once

#include <memory>
#include <string>

#include "engine/core/Name.hpp"
#include "engine/framework/GameObject.hpp"

namespace eng {
class DisplayObject;
class Sprite;
}  // namespace eng

namespace game {

/// A pooled sprite whose picture is fixed by the texture name of its first draw with one.
class UncertainTextureSprite : public eng::GameObject {
  public:
    explicit UncertainTextureSprite(std::string name = "uncertainTextureSprite");

    /// Runs on every draw: the record applied, the kill flag cleared, the picture made at the first named
    /// draw.
    void initialize(const eng::Params* params) override;
    void setVisible(bool on) override;

    /// The picture, or null before the first named draw.
    const std::shared_ptr<eng::DisplayObject>& picture() const { return picture_; }
    /// The texture name the picture was made from.
    const std::string& textureName() const { return textureName_.str(); }

    /// True until the picture is fixed.
    bool viewUncertain = true;
    /// Frame rate of a clip picture.
    unsigned textureFPS = 12;

  protected:
    /// The sprite holding the picture.
    const std::shared_ptr<eng::Sprite>& holder() const { return holder_; }

  private:
    std::shared_ptr<eng::Sprite> holder_;
    std::shared_ptr<eng::DisplayObject> picture_;
    eng::Name textureName_;
};

}  // namespace game
