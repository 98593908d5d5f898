#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"
#include "game/Thing.hpp"
#include "game/factories/SafeGroundTile.hpp"

namespace game {

class SafeGroundCountour;

/// A pooled patch of terrain on which the finger may stand. Only the finger touches it (each contact goes to
/// the finger's count of tiles touched); it wobbles when the finger lands and at every earthquake-like
/// event, has an outline drawn beneath every tile, and carries things (mole holes, altar buttons) that ride
/// with it. Ground sets draw tiles from the safe-ground pool and move them.
class SafeGround : public Thing, public SafeGroundTile {
  public:
    static constexpr int GROUP = 2;
    /// The landing wobble: force below this, lasting 0.5 s plus up to 1 s.
    static constexpr double LANDING_FORCE = 0.2;
    /// The earthquake wobble's force bound.
    static constexpr double EARTHQUAKE_FORCE = 1;
    static constexpr double WOBBLE_MIN_DURATION = 0.5;
    static constexpr double WOBBLE_EXTRA_DURATION = 1;

    explicit SafeGround(Key key, std::string name = "safeGround",
                        std::shared_ptr<const eng::Params> params = nullptr);
    ~SafeGround() override;

    void update(double dt) override;
    /// At creation and at every draw: the record applied, carried things dropped, the outline shown (made
    /// at the first draw that names one), the earthquake subscription made once.
    void initialize(const eng::Params* params) override;
    /// The outline moves with the tile.
    void setX(double v) override;
    void setY(double v) override;
    /// A tile out of its pool shows its outline, one in the pool hides it.
    void setVisible(bool on) override;
    void destroy() override;
    void die(bool reward) override;

    /// The wobble of an earthquake-like event.
    void onEarthquakeEvent();
    void disableContour() override;
    void reanimateContour();
    /// Carries the thing at that offset from the tile from now on; returns it.
    std::shared_ptr<Thing> attachThing(std::shared_ptr<Thing> thing, double offsetX = 0, double offsetY = 0);

    /// The outline's texture; comes with the draw record.
    std::string contourTextureName;
    /// The outline, or null before one was made.
    const std::shared_ptr<SafeGroundCountour>& contour() const { return contour_; }
    /// The things carried now (gone ones left out).
    std::vector<Thing*> attachedThings() const;
    /// Whether the tile listens to earthquakes.
    bool listensToEarthquakes() const { return earthquakeId_ != 0; }

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void handleBeginContactWithFinger(Finger& finger) override;
    void handleEndContactWithFinger(Finger& finger) override;

  private:
    struct AttachedThing {
        eng::Ref<Thing> thing;
        double x = 0;
        double y = 0;
    };
    void placeContour();
    void unsubscribe();
    void wobble(double maxForce);

    std::shared_ptr<SafeGroundCountour> contour_;
    bool contourEnabled_ = true;
    std::vector<AttachedThing> attachedThings_;
    eng::Signal<>::Id earthquakeId_ = 0;
};

}  // namespace game
