#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/RecyclingAllocator.hpp"

namespace eng {

class GameObject;

namespace detail {
/// A fresh class id (ids start at 1; 0 is the empty class value).
std::uint32_t nextClassId();
}  // namespace detail

/// The id of a class, the same in every translation unit.
template <typename T>
std::uint32_t classIdOf() {
    static const std::uint32_t id = detail::nextClassId();
    return id;
}

/// A class whose objects need more than their constructor names its maker: a static `create<T>()` that
/// constructs and finishes the object. Class values make such objects through it.
template <typename T, typename Base>
concept MadeThroughMaker = !std::is_abstract_v<T> && requires {
    { T::template create<T>() } -> std::convertible_to<std::shared_ptr<Base>>;
};

/// A class as a value: {id, name, create, isInstance}. Pools and look-ups key on the id; isInstance counts
/// subclasses. Base is the root the values speak of (GameObject for objects; the game may use its own roots).
template <typename Base>
class ClassValue {
  public:
    using Factory = std::function<std::shared_ptr<Base>()>;
    /// A maker of objects at a point (x, y).
    using PlacedFactory = std::function<std::shared_ptr<Base>(double x, double y)>;
    using Test = std::function<bool(const Base&)>;

    ClassValue() = default;

    /// The value of class T; create makes a T through its maker when it names one, else a default-constructed
    /// T, unless a factory is given.
    template <typename T>
    static ClassValue of(std::string name, Factory factory = {}) {
        static_assert(std::is_base_of_v<Base, T>, "the class must derive from the root");
        ClassValue v;
        v.id_ = classIdOf<T>();
        v.name_ = std::move(name);
        if (factory) {
            v.create_ = std::move(factory);
        } else if constexpr (MadeThroughMaker<T, Base>) {
            v.create_ = [] { return std::static_pointer_cast<Base>(T::template create<T>()); };
        } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            v.create_ = [] { return std::static_pointer_cast<Base>(makeRecycled<T>()); };
        }
        if constexpr (std::is_same_v<T, Base>) {
            v.test_ = [](const Base&) { return true; };
        } else {
            v.test_ = [](const Base& b) { return dynamic_cast<const T*>(&b) != nullptr; };
        }
        return v;
    }

    /// The value of class T whose objects are made at a point by make; create() makes one at (0, 0).
    template <typename T>
    static ClassValue placed(std::string name, PlacedFactory make) {
        ClassValue v = of<T>(std::move(name), [make] { return make(0, 0); });
        v.placed_ = std::move(make);
        return v;
    }

    std::uint32_t id() const { return id_; }
    const std::string& name() const { return name_; }
    /// False for the empty value.
    explicit operator bool() const { return id_ != 0; }
    /// Whether create() can make an object (abstract classes without a factory cannot).
    bool canCreate() const { return static_cast<bool>(create_); }
    /// A new object of the class, or null when it cannot be made. Game objects get the class name for the
    /// dump.
    std::shared_ptr<Base> create() const {
        if (!create_) return nullptr;
        auto obj = create_();
        if constexpr (std::is_base_of_v<GameObject, Base>) {
            if (obj) obj->setClassName(name_);
        }
        return obj;
    }
    /// A new object made at (x, y) by a placed class; any other class makes one as create() does (placing it
    /// is the caller's).
    std::shared_ptr<Base> createAt(double x, double y) const {
        if (!placed_) return create();
        auto obj = placed_(x, y);
        if constexpr (std::is_base_of_v<GameObject, Base>) {
            if (obj) obj->setClassName(name_);
        }
        return obj;
    }
    /// Whether the object is of this class or a subclass of it.
    bool isInstance(const Base& obj) const { return test_ && test_(obj); }
    /// Bits the game gives its classes, read without making an object (the engine gives none).
    std::uint32_t traits() const { return traits_; }
    void setTraits(std::uint32_t traits) { traits_ = traits; }

    friend bool operator==(const ClassValue& a, const ClassValue& b) { return a.id_ == b.id_; }
    friend std::strong_ordering operator<=>(const ClassValue& a, const ClassValue& b) {
        return a.id_ <=> b.id_;
    }

  private:
    std::uint32_t id_ = 0;
    std::string name_;
    Factory create_;
    PlacedFactory placed_;
    Test test_;
    std::uint32_t traits_ = 0;
};

/// Class values of game objects.
using ClassRef = ClassValue<GameObject>;

}  // namespace eng
