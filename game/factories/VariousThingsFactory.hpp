#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/framework/ClassRef.hpp"
#include "game/factories/Factory.hpp"

namespace game {

/// A pool of pools keyed by class: the record's `type` picks (or makes) the pool of that class.
class VariousThingsFactory {
  public:
    VariousThingsFactory(eng::State& stateToAdd, std::string name = "variousThingsFactory");
    virtual ~VariousThingsFactory() = default;
    VariousThingsFactory(const VariousThingsFactory&) = delete;
    VariousThingsFactory& operator=(const VariousThingsFactory&) = delete;

    /// An object of the record's class (the record's type is cleared), or null with a warning without one.
    std::shared_ptr<eng::GameObject> get(PoolObjectParams& params);
    template <typename T>
    std::shared_ptr<T> getAs(PoolObjectParams& params) {
        return std::dynamic_pointer_cast<T>(get(params));
    }
    std::size_t numDraws() const;
    std::size_t numFree() const;
    std::size_t numCreated() const;
    /// Destroys the free objects of every class.
    void clearPools();

  protected:
    virtual void handleCreate(eng::GameObject& /*obj*/, const PoolObjectParams* /*params*/) {}
    virtual void handleRecycle(eng::GameObject& /*obj*/, const PoolObjectParams& /*params*/) {}
    virtual void handleDispose(eng::GameObject& /*obj*/) {}
    virtual void handleDestroy(eng::GameObject& /*obj*/) {}

  private:
    class ClassPool;
    /// The pool of one class, whose notifications reach the owner's hooks.
    struct ClassFactory {
        eng::ClassRef type;
        std::unique_ptr<Factory> factory;
    };

    eng::State* state_;
    std::string name_;
    std::vector<ClassFactory> factories_;
};

}  // namespace game
