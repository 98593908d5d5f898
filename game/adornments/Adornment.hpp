#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.hpp"
#include "game/Thing.hpp"

namespace game {

/// The base of props and townspeople: category "ad", meeting the avatar, the shots of both sides and enemy
/// pieces, drawn at group 4. The avatar's hold weapon is off from the moment a contact with a prop begins
/// until that contact ends. Objects of its kinds made by timeline entries do not hold a burst.
class Adornment : public Thing {
  public:
    /// Props never hold a burst.
    static constexpr bool IS_PROP = true;
    /// A prop named `name` at world (x, y).
    explicit Adornment(Key key, double x = 0, double y = 0, std::string name = "adornment");
    /// A prop placed by a record (x, y and the pool's fields), added to the state unless told otherwise.
    Adornment(Key key, std::string name, std::shared_ptr<const eng::Params> params,
              Adding adding = Adding::ToState);

    void update(double dt) override;
    /// The base removal; an avatar still resting on the prop gets its hold weapon back.
    void destroy() override;

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void afterConstruct() override;
    void handleBeginContactWithFinger(Finger& finger) override;
    void handleEndContactWithFinger(Finger& finger) override;
    /// Plays a sound panned by the prop's place across the stage.
    void playSoundHere(const std::string& name) const;

  private:
    eng::Ref<Thing> touchingFinger_;
    double startX_ = 0;
    double startY_ = 0;
    bool placed_ = false;
};

}  // namespace game
