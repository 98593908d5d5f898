#pragma once

#include <cstddef>
#include <cstdint>

#include "game/adornments/DeadOrAliveAdornment.hpp"

namespace game {

/// The door of a factory doorway: it opens and closes with clips, meets the finger and the player's shots
/// only while closed (enemy shots pass it always), reddens with every hit and blows up in a band of
/// explosions, leaving its wreck in place.
class AdornFactoryDoor final : public DeadOrAliveAdornment {
  public:
    static constexpr double LIFE = 25;
    static constexpr int GROUP = 3;
    static constexpr double HIT_SHAKE_FORCE = 0.1;
    static constexpr double CLIP_FPS = 12;
    static constexpr std::uint32_t WHITE = 0xFFFFFF;
    static constexpr std::uint32_t RED = 0xFF3333;
    static constexpr double DEATH_FLASH = 0.1;
    static constexpr double DEATH_SHAKE = 2;
    static constexpr double DEATH_SHAKE_TIME = 1;
    static constexpr double EXPLOSION_TIME = 0.5;
    static constexpr const char* HIT_SOUND = "sfx_tree_hit";

    AdornFactoryDoor(Key key, double x = 0, double y = 0, bool startsOpen = false);

    /// The sound, the tint by the life before the hit, then the ordinary hit.
    bool hit(double value, double chargeValue = 1) override;
    void onDieVFX() override;

    bool isOpen() const;
    /// The standing and wrecked views.
    std::size_t closedView() const { return viewIdAlive; }
    std::size_t wreckView() const { return viewIdDead; }
    /// Collisions off at once, then the opening clip and the open door. Opening and closing leave a wreck
    /// as it is.
    void open();
    void instantOpen();
    /// The closing clip, then the closed door with its collisions back.
    void close();
    void instantClose();

    std::size_t viewIdClosing = 0;
    std::size_t viewIdOpening = 0;
    std::size_t viewIdOpen = 0;

  protected:
    void initCollisionInfo() override;
    void initViews() override;
    void initThing() override;
    void afterConstruct() override;

  private:
    bool startsOpen_;
};

}  // namespace game
