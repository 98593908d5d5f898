#pragma once

#include "game/enemies/bosses/saw/DaddySaw.hpp"

namespace game {

/// The long blade: a point on each side, 60 px from point to point.
class LongSaw final : public DaddySaw {
  public:
    static constexpr double FPS = 50;
    static constexpr const char* CLIP = "img_daddy_saw_long";
    static constexpr const char* BODY = "pe_daddy_saw_long";

    explicit LongSaw(Key key, double rotationSpeed = 0);
};

}  // namespace game
