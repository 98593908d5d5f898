#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Name.hpp"
#include "engine/core/Ref.hpp"

namespace game {

class HudVfxWarning;
class Thing;

/// Watches the things that asked to be announced: each one that stands beside the screen gets a pooled
/// warning sign at the nearer edge, which blinks, then follows it until it comes into view or dies.
class WarningMaster final {
  public:
    /// A thing above this screen y gets no sign yet.
    static constexpr double MIN_SCREEN_Y = 5;
    static constexpr int NUM_HORNS = 3;
    static constexpr const char* DIED_WARNING = "WARNING: thing died before being dangerous";

    WarningMaster();
    WarningMaster(const WarningMaster&) = delete;
    WarningMaster& operator=(const WarningMaster&) = delete;

    /// Queues the thing, in gameplay mode only.
    void addThing(const Thing& thing);
    /// The per-frame pass (the first step of the HUD's update).
    void updateWarnings();
    /// Forgets every waiting thing and recycles every sign in use.
    void removeAll();

    std::size_t numWaiting() const { return thingsToWarnAbout_.size(); }
    std::size_t numWarned() const { return thingsBeingWarnedAbout_.size(); }
    /// The signs in use, in the order they were paired.
    std::vector<const HudVfxWarning*> signsInUse() const;
    /// The idle signs, the next one to be handed out last.
    const std::vector<std::shared_ptr<HudVfxWarning>>& pool() const { return poolOfWarnings_; }

  private:
    struct WarningThingPair {
        std::shared_ptr<HudVfxWarning> warn;
        eng::Ref<Thing> thing;
    };
    /// A thing waiting, with its class name for the line written if it dies first (it may be gone by then).
    struct Waiting {
        eng::Ref<Thing> thing;
        eng::Name className;
    };
    std::shared_ptr<HudVfxWarning> getWarning();

    std::vector<std::shared_ptr<HudVfxWarning>> poolOfWarnings_;
    // Room for a crowd of things waiting, made at the start, so none waits on an allocation.
    static constexpr std::size_t kWaitingRoom = 64;
    std::vector<Waiting> thingsToWarnAbout_;
    std::vector<WarningThingPair> thingsBeingWarnedAbout_;
};

}  // namespace game
