#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/SignalGuard.hpp"
#include "engine/framework/GameObject.hpp"

namespace game {

class Thing;

/// A group of enemies of a level script: once started, the last member killed for points pays the award with
/// its message through the score buffer. A member that leaves without reward cancels the award; the wave ends
/// once every member is gone.
class Wave final : public eng::GameObject, public std::enable_shared_from_this<Wave> {
  public:
    static constexpr const char* DEFAULT_MESSAGE = "SENSATIONAL";

    explicit Wave(std::int32_t awardPoints, std::string message = DEFAULT_MESSAGE);
    ~Wave() override;

    /// Counts the thing's rewarded death and its removal; a thing joins one wave once.
    void addThing(Thing& thing);
    /// Arms the award.
    void startWave() { awardable = true; }

    std::int32_t award;
    std::int32_t enemiesWithAward = 0;
    std::int32_t enemies = 0;
    std::string awardMessage;
    bool awardable = false;
    /// How many times the award was paid.
    int timesPaid() const { return timesPaid_; }

  private:
    void onMemberScored();
    void onMemberDestroyed();

    int timesPaid_ = 0;
    // Bounds the members' listeners: a wave made on the stack (tests) is reached only while it lives.
    eng::SignalGuard guard_;
};

}  // namespace game
