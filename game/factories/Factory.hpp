#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/SignalGuard.hpp"
#include "engine/framework/ClassRef.hpp"
#include "engine/framework/Pool.hpp"
#include "game/factories/PoolObjectParams.hpp"

namespace game {

/// The framework pool the game's pools wrap: game objects drawn with the game's record.
using ObjectPool = eng::Pool<eng::GameObject, PoolObjectParams>;

/// One framework pool registered with the gameplay state, with objects made ahead. Drawing hands out an
/// object initialised from the record; its kill flag sends it back at the end of the frame.
class Factory {
  public:
    /// Subscribes the hooks to the pool's notifications and makes the objects ahead (initialize()).
    Factory(eng::State& stateToAdd, std::shared_ptr<ObjectPool> objectPool);
    virtual ~Factory() = default;
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;

    /// An object for use, initialised from the record.
    std::shared_ptr<eng::GameObject> get(const PoolObjectParams& params = {});
    /// The same, as the pooled class (null when it is not one).
    template <typename T>
    std::shared_ptr<T> getAs(const PoolObjectParams& params = {}) {
        return std::dynamic_pointer_cast<T>(get(params));
    }
    /// Destroys the free objects; those in flight end with the state.
    void clearPool();
    const std::shared_ptr<ObjectPool>& objectPool() const { return objectPool_; }
    /// Subscribes the hooks and runs initialize(), once; the constructors of the pool kinds call it.
    void start();

    /// A pool of the class whose objects are made through the class value (growth step given).
    static std::shared_ptr<ObjectPool> poolOf(eng::State& state, const eng::ClassRef& type,
                                              const std::string& name, std::size_t growthStep = 1);

  protected:
    /// Makes the objects ahead: 1.
    virtual void initialize();
    virtual void handleCreate(eng::GameObject& /*obj*/, const PoolObjectParams* /*params*/) {}
    virtual void handleRecycle(eng::GameObject& /*obj*/, const PoolObjectParams& /*params*/) {}
    virtual void handleDispose(eng::GameObject& /*obj*/) {}
    virtual void handleDestroy(eng::GameObject& /*obj*/) {}

  private:
    std::shared_ptr<ObjectPool> objectPool_;
    bool started_ = false;
    /// The pool can outlive its factory (it goes with the state): its notifications stop with the factory.
    eng::SignalGuard guard_;
};

}  // namespace game
