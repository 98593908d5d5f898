#pragma once

#include <memory>
#include <string>

#include "game/adornments/Adornment.hpp"

namespace game {

class AdornFactoryDoor;

/// The frame of a doorway in a factory wall, drawn in front of the door and the walls: its position is the
/// middle of its top edge. It builds the wall pieces out past both screen edges and the door that fills it.
class AdornFactoryWallDoorPlace final : public Adornment {
  public:
    static constexpr const char* TEXTURE_BROWN = "brawn";
    static constexpr const char* TEXTURE_PREFIX = "img_adorn_factory_wall_door_place_";
    static constexpr int GROUP = 11;
    /// The frame's border on each side.
    static constexpr double FRAME_BORDER = 2;
    /// Where the walls end beyond the screen's edges.
    static constexpr double LEFT_END = -10;
    static constexpr double RIGHT_END = 170;

    AdornFactoryWallDoorPlace(Key key, double x = 0, double y = 0, std::string textureColor = TEXTURE_BROWN);

    bool hit(double value, double chargeValue = 1) override;

    /// The inner left and right edges of the frame.
    double getBeginX() const;
    double getEndX() const;
    double frameWidth() const;
    double frameHeight() const;
    AdornFactoryWallDoorPlace& generateLeftWall(const std::string& textureColor = TEXTURE_BROWN);
    AdornFactoryWallDoorPlace& generateRightWall(const std::string& textureColor = TEXTURE_BROWN);
    std::shared_ptr<AdornFactoryDoor> generateDoor(bool open = false);

    const std::string textureName;

  protected:
    void initViews() override;
    void afterConstruct() override;
};

}  // namespace game
