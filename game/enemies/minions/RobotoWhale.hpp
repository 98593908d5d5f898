#pragma once

#include <cstddef>

#include "game/ISwimmable.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

/// A big robot whale that waits beside the screen until the water soaks it, then leaps and swims in; each
/// time the water leaves it stranded it releases up to ten sniffers, one every half second.
class RobotoWhale final : public Piece, public ISwimmable {
  public:
    static constexpr double PINNACLE_MINIMUM = 0.05;
    static constexpr double ARC_TIME_INITIAL = 0.5;
    static constexpr double PINNACLE_INITIAL = 0.2;
    static constexpr double COUNT_Z_INITIAL = 0.25;
    static constexpr double LIFE = 20;
    static constexpr std::int32_t POINTS = 1000;
    static constexpr double WAITING_MARGIN = 10;
    static constexpr double SWIMMING_MARGIN = 40;
    static constexpr double SNIFFER_PERIOD = 0.5;
    static constexpr int MAX_SNIFFERS = 10;
    static constexpr double SNIFFER_SPEED_SPREAD = 100;
    static constexpr double SNIFFER_RISE = 24;
    static constexpr const char* SOUND = "sfx_whale";
    static constexpr double SOUND_VOLUME = 0.5;
    static constexpr double SOUND_PAN = 0.75;
    static constexpr std::uint32_t HIT_COLOR = 0xFF7079;
    static constexpr double HIT_FLASH = 0.15;
    static constexpr double HIT_SHAKE_FORCE = 0.1;
    static constexpr double HIT_SHAKE = 0.2;

    RobotoWhale(Key key, double distanceX = -160, double timeToGetThere = 1);

    void initialize(const eng::Params* params) override;
    void update(double dt) override;
    /// Milder than the ordinary hit: a short flash and squash.
    bool hit(double value, double chargeValue = 1) override;
    void onWet() override;
    void onDry() override;

    bool moved() const { return moved_; }
    bool idle() const { return currentView() == img_idle; }
    /// The current hop's height (0 between hops).
    double heightZ() const { return heightZ_; }
    int numberOfGeneratedSniffers() const { return numberOfGeneratedSniffers_; }

    std::size_t img_idle = 0;
    std::size_t img_desperate = 0;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    double distanceX_;
    double timeToGetThere_;
    double heightZ_ = 1;
    double pinnacleZ_ = PINNACLE_INITIAL;
    double countZ_ = COUNT_Z_INITIAL;
    double arcTime_ = ARC_TIME_INITIAL;
    double timeSinceGeneratedSniffer_ = 0;
    int numberOfGeneratedSniffers_ = 0;
    bool moved_ = false;
};

}  // namespace game
