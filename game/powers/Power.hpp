#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/Thing.hpp"

namespace game {

/// The damage-carrying object of both sides: "pAl" while it is an ally's, "pEn" while an enemy's. Every power
/// in play is registered, so levels and the HUD can clear them all at once.
class Power : public Thing {
  public:
    explicit Power(Key key, std::string name = "power", std::shared_ptr<const eng::Params> params = nullptr,
                   Adding adding = Adding::ToState);
    ~Power() override;

    /// Every registered power not immune to it dies (points only with reward).
    static void killAll(bool reward = false);
    /// Every registered power not immune to it is removed after the frame, without effect or reward.
    static void destroyAll();
    /// Powers in play, in the order they joined.
    static std::size_t registered();

    bool ally() const { return ally_; }
    void setAlly(bool on);
    bool unstoppable = true;
    bool immuneToKillAll = false;

    void destroy() override;

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void afterConstruct() override;

  private:
    void unregister();

    bool ally_ = false;
    bool registered_ = false;
};

}  // namespace game
