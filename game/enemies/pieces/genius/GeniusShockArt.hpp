#pragma once

#include "game/enemies/pieces/Piece.hpp"

namespace game {

/// The sparks over an electrified memory button: a looping clip on a piece that never touches anything.
class GeniusShockArt final : public Piece {
  public:
    static constexpr double CLIP_FPS = 12;
    static constexpr double BOX = 1;

    explicit GeniusShockArt(Key key);

    void initialize(const eng::Params* params) override;
    void on();
    void off();
    bool isOn() const;

  protected:
    void initThing() override;
    /// No category, no mask.
    void initCollisionInfo() override {}
    void initViews() override;
    void afterConstruct() override;
};

}  // namespace game
