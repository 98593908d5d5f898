/*
 * Keeps two counts, the moles still hidden and those not yet destroyed, and a countdown to the
 * next appearance. When the countdown runs out, update sends moles out of free holes, which lowers
 * the hidden count. Each hole later reports back through moleIsAlive or moleIsDead, so a mole that
 * got away can come out again and a destroyed one cannot.
 */
#include "game/enemies/pieces/MoleHoleSet.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Random.hpp"
#include "engine/framework/State.hpp"
#include "game/GameplayWorld.hpp"
#include "game/Thing.hpp"
#include "game/enemies/pieces/MoleHole.hpp"

namespace game {

MoleHoleSet::MoleHoleSet(std::int32_t molesAmount, std::vector<std::int32_t> possibleTypesOfMoles,
                         double timeToAppearFirstMole, double timeToAppearMole,
                         double timeToAppearMoleRandomizer)
    : eng::GameObject("moleHoleSet"),
      delayToAppearMole(timeToAppearMole),
      delayToAppearMoleRandomizer(timeToAppearMoleRandomizer),
      hiddenMoles_(molesAmount),
      totalMoles_(molesAmount),
      appearMoleCount_(timeToAppearFirstMole),
      typesOfMoles_(std::move(possibleTypesOfMoles)) {
    setClassName("MoleHoleSet");
    // bringOneOut draws an index from this list, so it must not be empty.
    if (typesOfMoles_.empty()) typesOfMoles_ = {MoleHole::TYPE_GREEN, MoleHole::TYPE_RED};
    setUpdatesOn(true);
}

MoleHoleSet::~MoleHoleSet() = default;

std::shared_ptr<MoleHoleSet> MoleHoleSet::make(std::int32_t molesAmount, std::vector<std::int32_t> types,
                                               double first, double each, double randomizer) {
    auto set = std::make_shared<MoleHoleSet>(molesAmount, std::move(types), first, each, randomizer);
    if (auto* world = GameplayWorld::current()) world->objectState().add(set);
    return set;
}

std::shared_ptr<MoleHole> MoleHoleSet::attachHole(double x, double y) {
    // The hole gets only a weak pointer to the set, and it is empty unless a shared_ptr owns the
    // set, as with make.
    auto hole = Thing::create<MoleHole>(weak_from_this());
    hole->setPosition(x, y);
    holes_.emplace_back(hole);
    return hole;
}

std::vector<MoleHole*> MoleHoleSet::holes() const {
    std::vector<MoleHole*> out;
    for (const auto& h : holes_)
        if (auto* hole = h.get()) out.push_back(hole);
    return out;
}

void MoleHoleSet::update(double timeDelta) {
    eng::GameObject::update(timeDelta);
    // The countdown stands still while no mole is hidden and goes on from where it stopped.
    if (hiddenMoles_ <= 0) return;
    appearMoleCount_ -= timeDelta;
    if (appearMoleCount_ >= 0) return;
    // Almost always one mole; now and then two or more while many are hidden.
    const double r = eng::random01() * eng::random01() * eng::random01() * eng::random01();
    // With 21 hidden and r = 0.5 this is 2.5 + 1, cut to 3 attempts. For r up to 1 the result
    // never exceeds hiddenMoles_, so the attempts cannot take that count below 0.
    const int attempts = static_cast<int>(r * 0.25 * (hiddenMoles_ - 1)) + 1;
    bool anyOut = false;
    // The call stands left of the || so that it runs even after an earlier success.
    for (int i = 0; i < attempts; ++i) anyOut = bringOneOut() || anyOut;
    // With a delay of 0.4 and a randomizer of 0.2, a draw of 0.75 gives 0.4 - 0.2 + 0.3 = 0.5
    // seconds.
    appearMoleCount_ = anyOut ? delayToAppearMole - delayToAppearMoleRandomizer +
                                    2 * delayToAppearMoleRandomizer * eng::random01()
                              : RETRY_DELAY;
}

bool MoleHoleSet::bringOneOut() {
    const auto n = holes_.size();
    if (n == 0) return false;
    const auto start = eng::randomIndex(n);
    for (std::size_t k = 0; k < n; ++k) {
        // Wraps round from the random start, trying each hole once: with 3 holes and start 2 the
        // order is 2, 0, 1.
        auto* hole = holes_[(start + k) % n].get();
        if (!hole || !hole->hasNoMoles()) continue;
        hole->comeOut(typesOfMoles_[eng::randomIndex(typesOfMoles_.size())]);
        --hiddenMoles_;
        return true;
    }
    return false;
}

void MoleHoleSet::transferMoles(MoleHoleSet& holes, std::int32_t quantity) {
    const std::int32_t q = quantity == -1 ? totalMoles_ : quantity;
    // A total brought to 0 here dispatches no signal; only moleIsDead does.
    totalMoles_ -= q;
    hiddenMoles_ -= q;
    holes.totalMoles_ += q;
    holes.hiddenMoles_ += q;
}

void MoleHoleSet::moleIsDead() {
    // hiddenMoles_ stays as it is, since bringOneOut already took this mole off it. The total
    // drops before the signals, so listeners read the new count.
    --totalMoles_;
    signalKilledAMole.dispatch();
    if (totalMoles_ <= 0) signalAllMolesDead.dispatch();
}

void MoleHoleSet::moleIsAlive() {
    hiddenMoles_ = std::min(hiddenMoles_ + 1, totalMoles_);
}

}  // namespace game
