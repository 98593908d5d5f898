#include "engine/framework/State.hpp"

#include <algorithm>

#include "engine/framework/PoolBase.hpp"

namespace eng {

State::State() = default;

// Fallback only: the engine tears a state down before dropping it, while the derived state still exists.
State::~State() {
    teardown();
    for (auto& pool : pools_) pool->detach();  // pools registered after the teardown
}

void State::init() {}
void State::leave() {}
void State::update(double dt) {
    updateObjects(dt);
}

void State::step(double dt) {
    inFrame_ = true;
    try {
        update(dt);
    } catch (...) {
        // The frame driver logs and goes on: the kills of this frame must still be swept.
        endFrame();
        inFrame_ = false;
        throw;
    }
    camera_.update();
    endFrame();
    inFrame_ = false;
}

void State::updateObjects(double dt) {
    // Objects added meanwhile go to the pending list (or past n outside a frame), so n bounds this frame's
    // work.
    const std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<GameObject> obj = objects_[i];  // an update may drop the last other owner
        if (obj->killed() || !obj->updatesOn()) continue;
        obj->update(dt);
    }
}

bool State::add(std::shared_ptr<GameObject> obj) {
    if (left_ || !obj || obj->state_ == this) return false;
    obj->state_ = this;
    GameObject& ref = *obj;
    (inFrame_ ? pending_ : objects_).push_back(std::move(obj));
    objectAdded.dispatch(ref);
    return true;
}

void State::registerPool(std::shared_ptr<PoolBase> pool) {
    if (pool) pools_.push_back(std::move(pool));
}

void State::atEndOfFrame(std::function<void()> fn) {
    if (inFrame_)
        deferred_.push_back(std::move(fn));
    else
        fn();
}

std::size_t State::numObjects() const {
    std::size_t n = 0;
    visit([&](const std::shared_ptr<GameObject>&) {
        ++n;
        return true;
    });
    return n;
}

std::map<std::string, std::size_t> State::countByClass() const {
    std::map<std::string, std::size_t> counts;
    visit([&](const std::shared_ptr<GameObject>& o) {
        ++counts[o->className()];
        return true;
    });
    return counts;
}

std::shared_ptr<GameObject> State::first(const ClassRef& type) const {
    std::shared_ptr<GameObject> found;
    visit([&](const std::shared_ptr<GameObject>& o) {
        if (type.isInstance(*o)) found = o;
        return !found;
    });
    return found;
}

std::vector<std::shared_ptr<GameObject>> State::all(const ClassRef& type) const {
    std::vector<std::shared_ptr<GameObject>> out;
    visit([&](const std::shared_ptr<GameObject>& o) {
        if (type.isInstance(*o)) out.push_back(o);
        return true;
    });
    return out;
}

void State::enter(Engine& engine) {
    engine_ = &engine;
    init();
}

void State::exit() {
    left_ = true;
    leave();
}

void State::endFrame() {
    // Removal hooks may kill, add or defer more: go on until a round changes nothing.
    for (;;) {
        if (!pending_.empty()) {
            objects_.insert(objects_.end(), std::make_move_iterator(pending_.begin()),
                            std::make_move_iterator(pending_.end()));
            pending_.clear();
        }
        bool changed = sweep();
        if (!deferred_.empty()) {
            auto calls = std::move(deferred_);
            deferred_.clear();
            for (auto& fn : calls) fn();
            changed = true;
        }
        if (!changed && pending_.empty()) break;
    }
}

bool State::sweep() {
    removed_.clear();
    for (const auto& o : objects_)
        if (o->killed()) removed_.push_back(o);
    if (removed_.empty()) return false;
    std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->killed(); });
    auto batch = std::move(removed_);
    removed_.clear();
    for (auto& obj : batch) {
        obj->state_ = nullptr;
        obj->invalidateRefs();
        objectRemoved.dispatch(*obj);
        obj->onRemoved();
        if (auto pool = obj->pool())
            pool->giveBack(obj);
        else
            obj->destroy();
    }
    removed_ = std::move(batch);  // keeps the capacity for the next sweep
    removed_.clear();
    return true;
}

void State::teardown() {
    if (tornDown_) return;
    tornDown_ = true;
    left_ = true;
    auto all = std::move(objects_);
    all.insert(all.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
    objects_.clear();
    pending_.clear();
    for (auto& obj : all) {
        obj->state_ = nullptr;
        obj->invalidateRefs();
        obj->onRemoved();
        obj->destroy();
    }
    for (auto& pool : pools_) pool->detach();
    auto calls = std::move(deferred_);
    deferred_.clear();
    for (auto& fn : calls) fn();
    pools_.clear();
}

}  // namespace eng
