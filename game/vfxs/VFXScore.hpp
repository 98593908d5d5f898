#pragma once

#include <cstdint>
#include <memory>

#include "game/vfxs/PoolVFX.hpp"

namespace game {

class FingerTextField;

/// The pooled score pop-up: the points in a colour from yellow (few) to red (many), shrinking to nothing over
/// one second of game time.
class VFXScore final : public PoolVFX {
  public:
    static constexpr int minPoint = 50;
    static constexpr int maxPoint = 1000;
    static constexpr std::uint32_t LOW_COLOR = 0xFFFF12;
    static constexpr std::uint32_t HIGH_COLOR = 0xF47D7F;

    explicit VFXScore(Key key);

    void initialize(const eng::Params* params) override;
    void setAmount(double amount);
    void update(double dt) override;

    /// The colour of an amount.
    static std::uint32_t colorOf(double amount);
    const std::shared_ptr<FingerTextField>& text() const { return text_; }

    /// Phase of the shrink, pi / 2 to pi.
    double timeCount = 0;

  protected:
    void applyParams(const PoolVFXParams& params) override;

  private:
    std::shared_ptr<FingerTextField> text_;
};

}  // namespace game
