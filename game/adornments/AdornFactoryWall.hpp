#pragma once

#include <memory>
#include <string>

#include "game/adornments/Adornment.hpp"

namespace eng {
class Scale3Image;
}

namespace game {

/// A band of factory wall across a room: a stretched short texture from beginX to endX, downwards from y,
/// with a flat shadow a little wider than it and a box body. It cannot be destroyed, and it spends the shots
/// that stop on contact.
class AdornFactoryWall final : public Adornment {
  public:
    static constexpr const char* TEXTURE_BRAWN = "brawn";
    static constexpr const char* TEXTURE_PREFIX = "img_adorn_factory_wall_";
    static constexpr const char* SHADOW_TEXTURE = "img_adorn_factory_wall_shadow";
    /// The fixed ends of the three-slice, and its stretched middle.
    static constexpr double SLICE_END = 2;
    static constexpr double BODY_HEIGHT = 26;
    static constexpr double BODY_RAISE = 2;
    static constexpr double SHADOW_OVERHANG = 3;
    static constexpr double SHADOW_ALPHA = 0.3;

    AdornFactoryWall(Key key, double beginX, double endX, double y = 0,
                     std::string textureColor = TEXTURE_BRAWN);

    /// Nothing: walls stand.
    bool hit(double value, double chargeValue = 1) override;
    void destroy() override;

    double beginX() const { return beginX_; }
    double endX() const { return endX_; }
    /// The stretched picture and the shadow's.
    const std::shared_ptr<eng::Scale3Image>& image() const { return image_; }
    const std::shared_ptr<eng::Scale3Image>& shadowImage() const { return shadowImage_; }

    const std::string textureName;

  protected:
    void initViews() override;
    void createShape() override;
    void afterConstruct() override;

  private:
    double endX_;
    double beginX_;
    std::shared_ptr<eng::Scale3Image> image_;
    std::shared_ptr<eng::Scale3Image> shadowImage_;
};

}  // namespace game
