#pragma once

#include "game/enemies/bosses/saw/DaddySaw.hpp"

namespace game {

/// The short blade: a single point toward +x.
class ShortSaw final : public DaddySaw {
  public:
    static constexpr double FPS = 60;
    static constexpr const char* CLIP = "img_daddy_saw_short";
    static constexpr const char* BODY = "pe_daddy_saw_short";

    explicit ShortSaw(Key key, double rotationSpeed = 0);
};

}  // namespace game
