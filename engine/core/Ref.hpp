#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/RefTarget.hpp"

namespace eng {

/// Weak reference to a `RefTarget` with the generation it had when the reference was taken.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : ptr_(p), generation_(p ? generation(*p) : 0) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), generation_(other.generation_) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const std::shared_ptr<U>& p) : ptr_(p), generation_(p ? generation(*p) : 0) {}

    /// The object, or null once it is gone. Do not keep the pointer beyond the current frame.
    T* get() const {
        auto sp = ptr_.lock();
        if (!sp || generation(*sp) != generation_) return nullptr;
        return sp.get();
    }
    /// Shared ownership for the current call, or null once gone.
    std::shared_ptr<T> lock() const {
        auto sp = ptr_.lock();
        if (!sp || generation(*sp) != generation_) return nullptr;
        return sp;
    }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return get(); }
    void reset() {
        ptr_.reset();
        generation_ = 0;
    }
    /// Whether both name the same object in the same generation (gone references compare by what they held).
    template <typename U>
    bool sameAs(const Ref<U>& other) const {
        return !ptr_.owner_before(other.ptr_) && !other.ptr_.owner_before(ptr_) &&
               generation_ == other.generation_;
    }

  private:
    template <typename U>
    friend class Ref;
    static std::uint64_t generation(const T& t) { return static_cast<const RefTarget&>(t).refGeneration(); }

    std::weak_ptr<T> ptr_;
    std::uint64_t generation_ = 0;
};

/// A `Ref` to an object owned by a shared_ptr.
template <typename T>
Ref<T> refOf(const std::shared_ptr<T>& p) {
    return Ref<T>(p);
}

}  // namespace eng
