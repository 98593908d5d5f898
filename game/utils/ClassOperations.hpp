#pragma once

#include <string>
#include <typeinfo>

#include "engine/framework/ClassRef.hpp"

namespace eng {
class GameObject;
}

namespace game {

/// Class look-ups: the name of an object's class, and the class itself, by which a new object of it is made.
class ClassOperations final {
  public:
    ClassOperations() = delete;

    /// The unqualified name of the dynamic class of obj ("Finger" for a game::Finger).
    template <typename T>
    static const std::string& getClassName(const T& obj) {
        return unqualifiedName(typeid(obj));
    }
    /// The unqualified name of a type (kept for the whole run).
    static const std::string& unqualifiedName(const std::type_info& type);
    /// The class of obj as registered under its class name, or the empty class when none was registered.
    static eng::ClassRef getClass(const eng::GameObject& obj);

  private:
    static std::string demangledName(const std::type_info& type);
};

}  // namespace game
