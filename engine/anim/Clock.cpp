#include "engine/anim/Clock.hpp"

#include <stdexcept>
#include <utility>

#include "engine/anim/ClockMember.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/RecyclingAllocator.hpp"

namespace eng {

Clock::~Clock() {
    for (auto& e : entries_) {
        if (!e.alive() || !e.member) continue;
        --e.member->memberships_;
        if (e.member->clock_ == this) e.member->clock_ = nullptr;
    }
    // Members released here may call back into this clock: let them find it empty.
    auto entries = std::move(entries_);
    entries_.clear();
}

void Clock::advanceTime(double dt) {
    elapsed_ += dt;
    struct Depth {
        Clock& clock;
        explicit Depth(Clock& c) : clock(c) { ++clock.depth_; }
        ~Depth() {
            if (--clock.depth_ == 0) clock.compact();  // also when a callback throws
        }
    } depth(*this);

    const std::size_t count = entries_.size();  // later additions wait for the next advance
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.dead) continue;
        std::shared_ptr<Animatable> hold;  // a weak member must outlive its own advance
        if (!e.strong) {
            hold = e.weak.lock();
            if (!hold) {
                kill(i, false);
                continue;
            }
        }
        ClockMember* member = e.member;
        if (member && member->isFinished()) {
            kill(i, false);
            continue;
        }
        e.raw->advanceTime(dt);  // may add (reallocating entries_), remove or purge
        if (member && member->isFinished() && !entries_[i].dead) kill(i, false);
    }
}

void Clock::add(const std::shared_ptr<Animatable>& member) {
    if (!member) return;
    insert(member, false);
}

void Clock::adopt(std::shared_ptr<Animatable> member) {
    if (!member) return;
    insert(std::move(member), true);
}

void Clock::insert(std::shared_ptr<Animatable> member, bool owned) {
    if (member.get() == this) throw std::invalid_argument("a clock cannot be added to itself");
    if (find(member.get()) != npos) return;
    Entry e;
    e.raw = member.get();
    e.member = dynamic_cast<ClockMember*>(e.raw);
    if (e.member) {
        e.key = e.member->targetKey();
        ++e.member->memberships_;
        // A member on two clocks keeps its link to the first; the second finds it by search.
        if (!e.member->clock_) {
            e.member->clock_ = this;
            e.member->slot_ = entries_.size();
        }
    }
    if (owned)
        e.strong = std::move(member);
    else
        e.weak = member;
    entries_.push_back(std::move(e));
}

std::size_t Clock::find(const Animatable* member) const {
    if (!member) return npos;
    if (const auto* m = dynamic_cast<const ClockMember*>(member)) {
        if (m->clock_ == this) {
            const auto& e = entries_[m->slot_];
            return e.raw == member && e.alive() ? m->slot_ : npos;
        }
        if (m->memberships_ == 0) return npos;  // a new tween or call: no search through the whole clock
    }
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].raw == member && entries_[i].alive()) return i;
    return npos;
}

bool Clock::remove(const Animatable* member) {
    const std::size_t i = find(member);
    if (i == npos) return false;
    kill(i, true);
    compactIfIdle();
    return true;
}

bool Clock::contains(const Animatable* member) const {
    return find(member) != npos;
}

std::shared_ptr<Tween> Clock::tween(const void* targetKey, double duration, Transition transition) {
    // Tweens and calls are made and dropped all the time: their blocks are recycled.
    auto made = std::allocate_shared<Tween>(RecyclingAllocator<Tween>{}, targetKey, duration, transition);
    adopt(made);
    return made;
}

std::shared_ptr<DelayedCall> Clock::delayedCall(double delay, std::function<void()> callback,
                                                int repeatCount) {
    auto made = std::allocate_shared<DelayedCall>(RecyclingAllocator<DelayedCall>{}, delay,
                                                  std::move(callback), repeatCount);
    adopt(made);
    return made;
}

void Clock::removeTweens(const void* targetKey) {
    if (!targetKey) return;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].key == targetKey && entries_[i].alive()) kill(i, true);
    compactIfIdle();
}

bool Clock::containsTweens(const void* targetKey) const {
    if (!targetKey) return false;
    for (const auto& e : entries_)
        if (e.key == targetKey && e.alive() && !e.member->isFinished()) return true;
    return false;
}

void Clock::purge() {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].dead) kill(i, true);
    compactIfIdle();
}

std::size_t Clock::size() const {
    std::size_t n = 0;
    for (const auto& e : entries_)
        if (e.alive() && !(e.member && e.member->isFinished())) ++n;
    return n;
}

void Clock::kill(std::size_t index, bool bump) {
    Entry& e = entries_[index];
    if (e.dead) return;
    const bool alive = e.alive();
    e.dead = true;
    dirty_ = true;
    if (!alive || !e.member) return;
    --e.member->memberships_;
    if (e.member->clock_ == this) e.member->clock_ = nullptr;
    if (bump) e.member->bumpEpoch();  // stops its advance if it is the one running
}

void Clock::compact() {
    if (!dirty_) return;
    dirty_ = false;
    std::size_t out = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.alive()) {
            if (e.strong) graveyard_.push_back(std::move(e.strong));
            continue;
        }
        if (out != i) entries_[out] = std::move(e);
        if (ClockMember* m = entries_[out].member; m && m->clock_ == this) m->slot_ = out;
        ++out;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(out), entries_.end());
    if (graveyard_.empty()) return;
    // Their destructors may call back into this clock, which is consistent again by now.
    std::vector<std::shared_ptr<Animatable>> released;
    released.swap(graveyard_);
    released.clear();
    if (graveyard_.empty()) graveyard_.swap(released);  // keeps the capacity: no allocation next time
}

}  // namespace eng
