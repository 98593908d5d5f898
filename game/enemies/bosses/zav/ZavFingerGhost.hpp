#pragma once

#include <memory>
#include <string>

#include "game/vfxs/VFX.hpp"

namespace eng {
class Image;
}

namespace game {

/// One after-image of a finger's stab: a still of the finger's stab clip pivoted on the finger's anchor,
/// transparent until a stab shows it. It stays for the whole level.
class ZavFingerGhost final : public VFX {
  public:
    static constexpr unsigned GROUP = RenderOrderGroup::FRONTMOST_AIR_OBJECT;

    /// The still of frame index (modulo the frames) of the clip with that prefix.
    ZavFingerGhost(Key key, const std::string& clipPrefix, std::size_t index);

    /// The still's opacity.
    double alpha() const;
    void setAlpha(double alpha);

  private:
    std::shared_ptr<eng::Image> image_;
};

}  // namespace game
