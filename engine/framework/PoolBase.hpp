#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace eng {

class GameObject;

/// What a State needs of a pool whatever its class: take back killed objects, clear, and counts for the dump.
class PoolBase : public std::enable_shared_from_this<PoolBase> {
  public:
    virtual ~PoolBase() = default;

    /// Called by the state when it sees the kill flag of an object drawn from this pool.
    virtual void giveBack(const std::shared_ptr<GameObject>& obj) = 0;
    /// Destroys the free objects; objects in use are let go and end like ordinary objects.
    virtual void clear() = 0;
    /// The state is going away: clear and forget it.
    virtual void detach() = 0;

    /// Name for the dump (the pooled class).
    virtual const std::string& name() const = 0;
    /// How many draws so far.
    virtual std::size_t numDraws() const = 0;
    /// Objects waiting in the pool.
    virtual std::size_t numFree() const = 0;
    /// Objects drawn and not yet back.
    virtual std::size_t numInUse() const = 0;
    /// Objects made so far (ahead and by growth).
    virtual std::size_t numCreated() const = 0;
};

}  // namespace eng
