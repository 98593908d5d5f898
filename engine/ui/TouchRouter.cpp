#include "engine/ui/TouchRouter.hpp"

#include <algorithm>

#include "engine/display/Renderer.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/ui/TouchHandler.hpp"

namespace eng {

TouchRouter::TouchRouter(Stage& stage) : stage_(stage) {}

TouchRouter::Id TouchRouter::addListener(DisplayObject& object, Listener fn) {
    auto e = std::make_shared<Entry>();
    e->id = next_++;
    e->owner = object.weak_from_this();
    e->owned = !e->owner.expired();
    e->fn = std::move(fn);
    table_[&object].push_back(std::move(e));
    return next_ - 1;
}

bool TouchRouter::removeListener(Id id) {
    purge();  // a listener of an object gone is gone too
    for (auto it = table_.begin(); it != table_.end(); ++it) {
        Entries& list = it->second;
        for (auto e = list.begin(); e != list.end(); ++e) {
            if ((*e)->id != id) continue;
            (*e)->removed = true;
            list.erase(e);
            if (list.empty()) table_.erase(it);
            return true;
        }
    }
    return false;
}

void TouchRouter::removeListeners(const DisplayObject& object) {
    const auto it = table_.find(&object);
    if (it == table_.end()) return;
    for (auto& e : it->second) e->removed = true;
    table_.erase(it);
}

std::size_t TouchRouter::numListeners(const DisplayObject& object) {
    Entries live;
    liveEntries(object, live);
    return live.size();
}

bool TouchRouter::alive(const Entry& e, const DisplayObject* object) {
    if (e.removed) return false;
    if (!e.owned) return true;
    // A dead object's address may be reused by a new one: the weak owner tells them apart.
    const auto o = e.owner.lock();
    return o && o.get() == object;
}

void TouchRouter::liveEntries(const DisplayObject& object, Entries& out) {
    out.clear();
    const auto it = table_.find(&object);
    if (it == table_.end()) return;
    Entries& list = it->second;
    std::erase_if(list, [&](const std::shared_ptr<Entry>& e) {
        const bool dead = !alive(*e, &object);
        if (dead) e->removed = true;
        return dead;
    });
    if (list.empty()) {
        table_.erase(it);
        return;
    }
    out.assign(list.begin(), list.end());
}

Point TouchRouter::stagePoint(const Renderer& renderer, double deviceX, double deviceY) {
    const Rect v = renderer.viewport();
    const double k = renderer.stageScale();
    return {(deviceX - v.x) / k, (deviceY - v.y) / k};
}

DisplayObject* TouchRouter::capturedTarget() const {
    if (!hasCapture_) return nullptr;
    if (capturedRaw_) return capturedRaw_;
    return captured_.lock().get();
}

DisplayObject* TouchRouter::routeTarget(TouchPhase phase, Point p) {
    const bool follows =
        phase == TouchPhase::Moved || phase == TouchPhase::Stationary || phase == TouchPhase::Ended;
    if (follows && hasCapture_) {
        DisplayObject* c = capturedTarget();
        // A target gone or taken off this stage since its began no longer holds the touch.
        if (c && c->stage() == &stage_) return c;
    }
    DisplayObject* hit = stage_.hitTest(stage_.globalToLocal(p));
    // Touches beside every object (the letterbox bars) still reach the stage's own listeners.
    return hit ? hit : &stage_;
}

void TouchRouter::purge() {
    for (auto it = table_.begin(); it != table_.end();) {
        std::erase_if(it->second, [&](const std::shared_ptr<Entry>& e) {
            const bool dead = !alive(*e, it->first);
            if (dead) e->removed = true;
            return dead;
        });
        it = it->second.empty() ? table_.erase(it) : std::next(it);
    }
}

bool TouchRouter::dispatch(TouchPhase phase, Point stagePosition, double timestamp) {
    purge();  // drops the listeners (and what they hold) of objects gone since
    DisplayObject* target = routeTarget(phase, stagePosition);
    if (phase == TouchPhase::Began) {
        captured_ = target->weak_from_this();
        capturedRaw_ = captured_.expired() ? target : nullptr;
        hasCapture_ = true;
    } else if (phase == TouchPhase::Ended) {
        captured_.reset();
        capturedRaw_ = nullptr;
        hasCapture_ = false;
    }

    if (scratch_.size() <= depth_) scratch_.push_back(std::make_unique<Scratch>());
    Scratch& scratch = *scratch_[depth_];
    ++depth_;
    // Empties the scratch (releasing what it kept) however the dispatch ends.
    struct Done {
        Scratch& scratch;
        std::size_t& depth;
        ~Done() {
            scratch.chain.clear();
            scratch.keep.clear();
            scratch.entries.clear();
            --depth;
        }
    } done{scratch, depth_};

    // The chain is fixed before any listener runs, and kept alive while they change the tree.
    for (DisplayObject* o = target; o; o = o->parent()) {
        scratch.chain.push_back(o);
        if (auto s = o->weak_from_this().lock()) scratch.keep.push_back(std::move(s));
    }

    TouchEvent event(phase, stagePosition, timestamp);
    event.target_ = target;
    for (DisplayObject* o : scratch.chain) {
        event.current_ = o;
        if (auto* handler = dynamic_cast<TouchHandler*>(o)) {
            handler->handleTouch(event);
            if (event.stopped()) return true;
        }
        liveEntries(*o, scratch.entries);
        for (const auto& e : scratch.entries) {
            if (e->removed) continue;  // removed by an earlier listener of this dispatch
            e->fn(event);
            if (event.stopped()) return true;
        }
    }
    return false;
}

}  // namespace eng
