#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/levels/Level.hpp"

namespace game {

/// A test level: the saw command centre alone in its factory room, with the blue hold and green tap weapons
/// at power 2.
class BossMADChinery final : public Level {
  public:
    static constexpr int WEAPON_LEVEL = 2;
    static constexpr double CAMERA_TIME = 2;
    /// Where the first room's start is counted from: the bottom of the first view.
    static constexpr double FIRST_ROOM_Y = 240;

    /// A room of the factory: where it starts and ends, the script of its entries, its backgrounds.
    struct FactoryRoom {
        /// From the room's start to its end, in pixels up the world.
        double startToEndDistance = 0;
        /// Writes the room's entries for the room's start y.
        std::function<void(double y)> levelFunction{};
        /// The names of the room's backgrounds, in order.
        std::vector<std::string> textures{};
        /// How far above the previous room's end the room starts.
        double startPoint = 240;
    };

    BossMADChinery();

    void initLevel() override;
    std::shared_ptr<HoldWeapon> standardHoldWeapon() const override;
    std::shared_ptr<TapWeapon> standardTapWeapon() const override;
    void fillClasses() override;
    void fillThemes() override;
    void fillMinionTimeline() override;

    const std::vector<FactoryRoom>& rooms() const { return rooms_; }

  private:
    /// The boss room: the command centre at the room's start, holding the burst, shown on the boss bar.
    void bossRoom(double y);

    // Made before the base's construction runs the hooks that read them.
    std::vector<FactoryRoom> rooms_;
};

}  // namespace game
