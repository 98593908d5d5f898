#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.hpp"
#include "engine/framework/Camera.hpp"
#include "engine/framework/ClassRef.hpp"
#include "engine/framework/GameObject.hpp"

namespace eng {

class Engine;
class PoolBase;

/// A screen: the objects it owns, updated each frame in insertion order, and its camera.
/// Objects added while a frame runs wait in a pending list and are first updated in the next frame. After the
/// frame, killed objects are removed (again while removals kill others) or handed back to their pools.
class State {
  public:
    State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    virtual ~State();

    /// Set-up when the state becomes current (base: nothing).
    virtual void init();
    /// Hook run when the state stops being current, before its destruction: listeners off (base: nothing).
    virtual void leave();
    /// The frame's work (base: updateObjects(dt)); overriders call it where they want the objects to move.
    virtual void update(double dt);

    /// One frame: update(dt), the camera step, then the end-of-frame work (pending objects in, kills out).
    void step(double dt);
    /// Updates every object in order, skipping killed ones and those whose updates are off.
    void updateObjects(double dt);

    /// Adds an object; false (nothing added) once the state has been left or for null. During a frame the
    /// object waits in the pending list.
    bool add(std::shared_ptr<GameObject> obj);
    /// Keeps a pool alive with the state; the state clears it when it is torn down.
    void registerPool(std::shared_ptr<PoolBase> pool);
    /// Runs fn at the end of the current frame, or at once outside a frame.
    void atEndOfFrame(std::function<void()> fn);

    /// The objects in update order (pending ones not included).
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    /// Objects waiting for the next frame.
    const std::vector<std::shared_ptr<GameObject>>& pending() const { return pending_; }
    /// Live (not killed) objects, pending ones included.
    std::size_t numObjects() const;
    /// Live objects by class name, for the dump.
    std::map<std::string, std::size_t> countByClass() const;
    /// The registered pools.
    const std::vector<std::shared_ptr<PoolBase>>& pools() const { return pools_; }

    /// The first live object of class T or a subclass, in update order then pending order; null when none.
    template <typename T>
    std::shared_ptr<T> first() const {
        std::shared_ptr<T> found;
        visit([&](const std::shared_ptr<GameObject>& o) {
            found = std::dynamic_pointer_cast<T>(o);
            return !found;
        });
        return found;
    }
    /// Every live object of class T or a subclass, in order.
    template <typename T>
    std::vector<std::shared_ptr<T>> all() const {
        std::vector<std::shared_ptr<T>> out;
        visit([&](const std::shared_ptr<GameObject>& o) {
            if (auto t = std::dynamic_pointer_cast<T>(o)) out.push_back(std::move(t));
            return true;
        });
        return out;
    }
    /// Calls fn(T&) for every live object of class T or a subclass, in order, without allocating.
    template <typename T, typename Fn>
    void forEach(Fn&& fn) const {
        visit([&](const std::shared_ptr<GameObject>& o) {
            if (auto* t = dynamic_cast<T*>(o.get())) fn(*t);
            return true;
        });
    }
    /// The first live object the class value counts as its own (subclasses included); null when none.
    std::shared_ptr<GameObject> first(const ClassRef& type) const;
    /// Every live object of the class value, in order.
    std::vector<std::shared_ptr<GameObject>> all(const ClassRef& type) const;

    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }
    /// The engine that runs the state, or null before it became current.
    Engine* engine() const { return engine_; }
    /// Whether a frame is running (additions go to the pending list).
    bool inFrame() const { return inFrame_; }
    /// Whether the state has been left (it refuses objects).
    bool isLeft() const { return left_; }

    /// Called when an object joins the state (the game files its view) and when it is taken out.
    Signal<GameObject&> objectAdded;
    Signal<GameObject&> objectRemoved;

    /// Ends every object (destroy hooks) and clears the pools; run by the engine before it drops the state.
    void teardown();

  private:
    friend class Engine;

    void enter(Engine& engine);
    void exit();
    void endFrame();
    bool sweep();
    template <typename Fn>
    void visit(Fn&& fn) const {
        for (const auto& o : objects_)
            if (!o->killed() && !fn(o)) return;
        for (const auto& o : pending_)
            if (!o->killed() && !fn(o)) return;
    }

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<std::shared_ptr<GameObject>> pending_;
    std::vector<std::shared_ptr<GameObject>> removed_;  // scratch of the sweep
    std::vector<std::shared_ptr<PoolBase>> pools_;
    std::vector<std::function<void()>> deferred_;
    Camera camera_;
    Engine* engine_ = nullptr;
    bool inFrame_ = false;
    bool left_ = false;
    bool tornDown_ = false;
};

}  // namespace eng
