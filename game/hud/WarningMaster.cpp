/*
 * Takes each announced thing through three stages: waiting, paired with a sign, then dropped while
 * the sign goes back to a pool for reuse. addThing feeds the waiting list; updateWarnings first
 * promotes or discards waiting entries and then serves the pairs, so a new pair gets its first
 * moveTo in the same pass. Things are held through references that can come back null, so both
 * loops test for that before using one.
 */
#include "game/hud/WarningMaster.hpp"

#include "engine/core/Log.hpp"
#include "game/GameplayWorld.hpp"
#include "game/StageSize.hpp"
#include "game/Thing.hpp"
#include "game/hud/vfx/HudVfxWarning.hpp"

namespace game {

namespace {

/// A thing removed, or drawn again from its pool, counts as killed.
bool killedOrGone(const eng::Ref<Thing>& ref) {
    const Thing* thing = ref.get();
    return !thing || thing->killed();
}

// The limits are exclusive: an x of exactly 0 or WIDTH, or a y of exactly 5, gives no sign yet,
// and the thing stays queued for later frames.
bool besideTheScreen(const Thing& thing) {
    const double sx = thing.screenX();
    const double sy = thing.screenY();
    // The logical screen, fixed as the signs' edges are.
    return (sx < 0 || sx > StageSize::WIDTH) && sy > WarningMaster::MIN_SCREEN_Y && sy < StageSize::HEIGHT;
}

}  // namespace

WarningMaster::WarningMaster() {
    thingsToWarnAbout_.reserve(kWaitingRoom);
}

void WarningMaster::addThing(const Thing& thing) {
    auto* world = GameplayWorld::current();
    if (!world || !world->hasDisplay() || !world->isRegularGameplay()) return;
    thingsToWarnAbout_.push_back({thing.ref(), thing.className()});
}

void WarningMaster::updateWarnings() {
    // Walks from the back, so that erasing entry i shifts only entries already visited.
    for (std::size_t i = thingsToWarnAbout_.size(); i-- > 0;) {
        // Copied, since the waiting entry is erased before the pair that needs the reference is
        // built.
        const auto ref = thingsToWarnAbout_[i].thing;
        const Thing* thing = ref.get();
        if (killedOrGone(ref)) {
            eng::log::debug(std::string(DIED_WARNING) + " " + thingsToWarnAbout_[i].className.str() +
                            " WarningMaster");
            thingsToWarnAbout_.erase(thingsToWarnAbout_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (thing->hasBeenOnScreen()) {
            thingsToWarnAbout_.erase(thingsToWarnAbout_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (besideTheScreen(*thing)) {
            auto sign = getWarning();
            sign->start(thing->screenX(), thing->screenY(), NUM_HORNS);
            thingsToWarnAbout_.erase(thingsToWarnAbout_.begin() + static_cast<std::ptrdiff_t>(i));
            thingsBeingWarnedAbout_.push_back({std::move(sign), ref});
        }
    }
    for (std::size_t i = thingsBeingWarnedAbout_.size(); i-- > 0;) {
        auto& pair = thingsBeingWarnedAbout_[i];
        const Thing* thing = pair.thing.get();
        const bool done = killedOrGone(pair.thing) || thing->hasBeenOnScreen();
        // Death or arrival alone does not free the sign: it stays paired until its blinking is
        // over.
        if (done && pair.warn->finishedBipping()) {
            // Taken out first, because erasing the entry leaves pair dangling.
            auto sign = std::move(pair.warn);
            sign->recycle();
            thingsBeingWarnedAbout_.erase(thingsBeingWarnedAbout_.begin() + static_cast<std::ptrdiff_t>(i));
            poolOfWarnings_.push_back(std::move(sign));
        } else if (thing) {
            // A thing already gone leaves its sign where it last stood.
            pair.warn->moveTo(thing->screenX(), thing->screenY());
        }
    }
}

void WarningMaster::removeAll() {
    thingsToWarnAbout_.clear();
    for (auto& pair : thingsBeingWarnedAbout_) {
        pair.warn->recycle();
        poolOfWarnings_.push_back(std::move(pair.warn));
    }
    thingsBeingWarnedAbout_.clear();
}

std::vector<const HudVfxWarning*> WarningMaster::signsInUse() const {
    std::vector<const HudVfxWarning*> out;
    for (const auto& pair : thingsBeingWarnedAbout_) out.push_back(pair.warn.get());
    return out;
}

std::shared_ptr<HudVfxWarning> WarningMaster::getWarning() {
    if (poolOfWarnings_.empty()) return HUDVFX::make<HudVfxWarning>();
    auto sign = std::move(poolOfWarnings_.back());
    poolOfWarnings_.pop_back();
    return sign;
}

}  // namespace game
