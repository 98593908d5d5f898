#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace eng {
class MovieClip;
}

namespace game {

/// One of the sarcophagus's three seals: every hit counts once, whatever its damage, and shows the next
/// crack; the ninth breaks it. It never loses life and never hurts the avatar.
class SarcophagusWall final : public Piece {
  public:
    static constexpr std::int32_t PILLOW_MAX_COUNT = 9;
    static constexpr int GROUP_BEFORE_MOUNTING = 9;
    static constexpr const char* HIT_SOUND = "sfx_hit_sarcophagus_wall";

    SarcophagusWall(Key key, const std::shared_ptr<Piece>& master);

    bool hit(double value, double chargeValue = 1) override;
    bool isDestroyed() const { return destroyCount <= 0; }
    /// The damage frame shown.
    int frameShown() const;

    /// Hits still needed.
    std::int32_t destroyCount = PILLOW_MAX_COUNT;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
    void handleBeginContactWithFinger(Finger& finger) override;
    void handleEndContactWithFinger(Finger& finger) override;

  private:
    eng::Ref<Thing> sarcophagus_;
    std::shared_ptr<Piece> masterAtStart_;
    std::shared_ptr<eng::MovieClip> mc_;
};

}  // namespace game
