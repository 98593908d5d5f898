#pragma once

#include <memory>

#include "engine/framework/GameObject.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

/// A walking bomb: it marches down the world for its distance, flashing and beeping ever faster, with a mark
/// fading in where it will go off, and then blows up nine squares around it. Shot first it pays and spares
/// the blast.
class SuicideRoboto final : public Piece {
  public:
    static constexpr double SPEED_WALK = 40;
    static constexpr double LIFE = 3;
    static constexpr std::int32_t POINTS = 150;
    static constexpr int GROUP = 7;
    static constexpr int SIGN_GROUP = 3;
    static constexpr double WARNING_STEP = 0.75;
    static constexpr double BEEP_VOLUME = 0.5;
    static constexpr double BEEP_GAP = 0.15;
    static constexpr double SHADOW_HEIGHT = 2;
    static constexpr const char* BEEP = "sfx_suicide_roboto_bip";

    explicit SuicideRoboto(Key key, double walkDistance = 200);

    void update(double dt) override;
    /// The mark goes too.
    void destroy() override;
    /// The nine-square blast here, then a death without points.
    void explode();

    double distance() const { return distance_; }
    double warningMultiplier() const { return warningMultiplier_; }
    /// The warning mark, or null before the robot is past half its walk.
    const std::shared_ptr<eng::GameObject>& sign() const { return signShown_; }

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    double distance_;
    double totalDistance_;
    double warningMultiplier_ = 1;
    double beepTime_ = 0;
    std::shared_ptr<eng::GameObject> sign_;
    std::shared_ptr<eng::GameObject> signShown_;
};

}  // namespace game
