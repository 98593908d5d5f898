#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/NameTable.hpp"
#include "engine/core/RecyclingAllocator.hpp"
#include "engine/core/Signal.hpp"
#include "engine/framework/GameObject.hpp"
#include "engine/framework/Params.hpp"
#include "engine/framework/PoolBase.hpp"
#include "engine/framework/State.hpp"

namespace eng {

/// Objects of class T made ahead and reused: draw() hands one out with a record P, the state gives it back
/// when it sees its kill flag at the end of a frame. Grows by the growth step when empty; never shrinks.
/// Each object keeps its record beside it and the lists start with room for `kListRoom` objects, so a pool
/// growing to a new high allocates only for its new objects and their first records.
template <typename T, typename P = Params>
class Pool final : public PoolBase {
    static_assert(std::is_base_of_v<GameObject, T>, "pools hold game objects");
    static_assert(std::is_base_of_v<Params, P>, "records derive from Params");
    struct Key {};

  public:
    static constexpr std::size_t kListRoom = 64;

    /// Makes a new object, built and ready to be initialised by draws.
    using Maker = std::function<std::shared_ptr<T>()>;

    /// A pool registered with the state. Without a maker, objects are default-constructed and built with no
    /// record. Objects that have no class name of their own are counted in the dump under the pool's name.
    static std::shared_ptr<Pool> make(State& state, std::string name, std::size_t growthStep = 1,
                                      Maker maker = {}) {
        auto pool = std::make_shared<Pool>(Key{}, state, std::move(name), growthStep, std::move(maker));
        state.registerPool(pool);
        return pool;
    }
    Pool(Key, State& state, std::string name, std::size_t growthStep, Maker maker)
        : state_(&state),
          name_(std::move(name)),
          growthStep_(std::max<std::size_t>(growthStep, 1)),
          maker_(std::move(maker)) {
        free_.reserve(kListRoom);
        inUse_.reserve(kListRoom);
        NameTable::intern(name_);  // objects without a class name of their own take it at the first growth
    }

    /// Makes n objects ahead, free.
    void makeAhead(std::size_t n) { grow(n, nullptr); }

    /// An object for use: kill flag cleared, old Refs invalidated, initialised with the record while hidden,
    /// then shown and added to the state. A state that was left refuses it: it stays free and hidden.
    std::shared_ptr<T> draw(const P& record = P{}) {
        if (free_.empty()) grow(growthStep_, &record);
        Entry entry = std::move(free_.back());
        free_.pop_back();
        ++draws_;
        std::shared_ptr<T> obj = entry.object;
        obj->setKilled(false);
        obj->invalidateRefs();
        obj->setVisible(false);
        obj->setParams(storeRecord(entry.record, record));
        const P* stored = static_cast<const P*>(obj->params());
        obj->initialize(stored);
        obj->setVisible(true);
        if (state_ && !state_->add(obj)) {
            // A state that was left refuses it: the object goes straight back, hidden and unused.
            obj->setVisible(false);
            free_.push_back(std::move(entry));
            return obj;
        }
        inUse_.push_back(std::move(entry));
        drawn.dispatch(*obj, record);
        return obj;
    }

    void giveBack(const std::shared_ptr<GameObject>& obj) override {
        auto it =
            std::find_if(inUse_.begin(), inUse_.end(), [&obj](const Entry& e) { return e.object == obj; });
        if (it == inUse_.end()) return;
        Entry mine = std::move(*it);
        inUse_.erase(it);
        std::shared_ptr<T> object = mine.object;
        object->setVisible(false);
        free_.push_back(std::move(mine));
        returned.dispatch(*object);
    }

    void clear() override {
        // Objects in flight finish their lives in the state and are destroyed by it when killed.
        for (auto& e : inUse_) e.object->setPool({});
        inUse_.clear();
        std::vector<std::shared_ptr<T>> doomed;
        doomed.reserve(free_.size());
        for (auto& e : free_) doomed.push_back(std::move(e.object));
        free_.clear();
        if (doomed.empty()) return;
        auto self = std::static_pointer_cast<Pool>(shared_from_this());
        auto end = [self, doomed = std::move(doomed)] {
            for (const auto& obj : doomed) {
                obj->setPool({});
                obj->destroy();
                self->destroyed.dispatch(*obj);
            }
        };
        // Inside a frame the object loop may still be walking; destruction waits for its end.
        if (state_)
            state_->atEndOfFrame(std::move(end));
        else
            end();
    }

    void detach() override {
        clear();
        state_ = nullptr;
    }

    const std::string& name() const override { return name_; }
    std::size_t numDraws() const override { return draws_; }
    std::size_t numFree() const override { return free_.size(); }
    std::size_t numInUse() const override { return inUse_.size(); }
    std::size_t numCreated() const override { return created_; }
    std::size_t growthStep() const { return growthStep_; }

    /// A new object was made (with the draw's record when a draw made it, else null).
    Signal<T&, const P*> created;
    /// An object was handed out with this record.
    Signal<T&, const P&> drawn;
    /// An object came back.
    Signal<T&> returned;
    /// An object was destroyed by a clear.
    Signal<T&> destroyed;

  private:
    // An object and the record of its last draw.
    struct Entry {
        std::shared_ptr<T> object;
        std::shared_ptr<P> record;
    };

    // The record an object is drawn with: the one of its last draw, overwritten, when only the pool and the
    // object hold it, so a steady draw allocates nothing.
    static std::shared_ptr<const P> storeRecord(std::shared_ptr<P>& kept, const P& record) {
        if (kept && kept.use_count() <= 2)
            *kept = record;
        else
            kept = std::allocate_shared<P>(RecyclingAllocator<P>{}, record);
        return kept;
    }

    void grow(std::size_t n, const P* record) {
        for (std::size_t i = 0; i < n; ++i) {
            std::shared_ptr<T> obj;
            if (maker_) {
                obj = maker_();
            } else if constexpr (std::is_default_constructible_v<T>) {
                obj = makeRecycled<T>();
                obj->build();
            }
            if (!obj)
                throw std::logic_error("Pool " + name_ +
                                       ": no maker for a class without a default constructor");
            if (obj->className() == "GameObject") obj->setClassName(name_);  // the dump counts it by its pool
            obj->setPool(weak_from_this());
            obj->setVisible(false);
            ++created_;
            free_.push_back(Entry{obj, nullptr});
            created.dispatch(*obj, record);
        }
    }

    State* state_;
    std::string name_;
    std::size_t growthStep_;
    Maker maker_;
    std::vector<Entry> free_;
    std::vector<Entry> inUse_;
    std::size_t draws_ = 0;
    std::size_t created_ = 0;
};

}  // namespace eng
