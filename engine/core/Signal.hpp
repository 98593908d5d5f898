#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/RecyclingAllocator.hpp"

namespace eng {

/// Typed observer list. A dispatch calls the listeners present when it began, skips those removed since, and
/// survives listeners that remove themselves, add others or destroy the signal's owner.
template <typename... Args>
class Signal {
  public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    // Destroying the signal mid-dispatch lets that dispatch finish with the listeners it began with.
    ~Signal() = default;

    /// Adds a listener; the id removes it again.
    Id add(Listener fn) { return insert(std::move(fn), false, {}, false); }
    /// Adds a listener that is removed just before its first call.
    Id addOnce(Listener fn) { return insert(std::move(fn), true, {}, false); }
    /// Adds a listener bound to a guard (an owner's SignalGuard): once the guard is gone the listener is
    /// dropped without a call.
    Id add(std::weak_ptr<const void> guard, Listener fn) {
        return insert(std::move(fn), false, std::move(guard), true);
    }
    Id addOnce(std::weak_ptr<const void> guard, Listener fn) {
        return insert(std::move(fn), true, std::move(guard), true);
    }

    /// Removes one listener; false when it was not there.
    bool remove(Id id) {
        if (!data_) return false;
        auto& slots = data_->slots;
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                slots.erase(it);
                return true;
            }
        }
        return false;
    }

    void removeAll() {
        if (!data_) return;
        for (auto& slot : data_->slots) slot->removed = true;
        data_->slots.clear();
    }

    std::size_t numListeners() const { return data_ ? data_->slots.size() : 0; }
    bool has(Id id) const {
        if (!data_) return false;
        for (const auto& slot : data_->slots)
            if (slot->id == id) return true;
        return false;
    }

    void dispatch(Args... args) {
        if (!data_ || data_->slots.empty()) return;
        auto data = data_;  // keeps the listeners alive if a listener destroys this signal
        if (data->slots.size() == 1) {
            // One listener needs no list: the slot itself is the snapshot.
            auto slot = data->slots.front();
            call(*data, *slot, args...);
            return;
        }
        // The listeners as the dispatch began, in a list kept from an earlier dispatch (one per nesting
        // level): a steady dispatch allocates nothing.
        SlotList snapshot;
        if (!data->spare.empty()) {
            snapshot = std::move(data->spare.back());
            data->spare.pop_back();
        }
        snapshot.assign(data->slots.begin(), data->slots.end());
        for (auto& slot : snapshot) call(*data, *slot, args...);
        snapshot.clear();
        data->spare.push_back(std::move(snapshot));
    }

  private:
    struct Slot {
        Id id = 0;
        Listener fn;
        bool once = false;
        bool guarded = false;
        bool removed = false;
        std::weak_ptr<const void> guard;
    };
    // Listeners come and go with the objects that own them: their memory is recycled.
    using SlotList = std::vector<std::shared_ptr<Slot>, RecyclingAllocator<std::shared_ptr<Slot>>>;
    struct Data {
        SlotList slots;
        std::vector<SlotList, RecyclingAllocator<SlotList>> spare;  // emptied snapshot lists for reuse
        Id next = 1;
    };

    static void call(Data& data, Slot& slot, Args&... args) {
        if (slot.removed) return;
        if (slot.guarded && slot.guard.expired()) {
            removeFrom(data, slot.id);
            return;
        }
        if (slot.once) removeFrom(data, slot.id);
        slot.fn(args...);
    }

    Id insert(Listener fn, bool once, std::weak_ptr<const void> guard, bool guarded) {
        // A signal nobody listens to costs no allocation: its lists are made with the first listener.
        if (!data_) data_ = std::allocate_shared<Data>(RecyclingAllocator<Data>{});
        auto slot = std::allocate_shared<Slot>(RecyclingAllocator<Slot>{});
        slot->id = data_->next++;
        slot->fn = std::move(fn);
        slot->once = once;
        slot->guarded = guarded;
        slot->guard = std::move(guard);
        data_->slots.push_back(slot);
        return slot->id;
    }

    static void removeFrom(Data& data, Id id) {
        for (auto it = data.slots.begin(); it != data.slots.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                data.slots.erase(it);
                return;
            }
        }
    }

    std::shared_ptr<Data> data_;
};

}  // namespace eng
