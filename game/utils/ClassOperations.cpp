#include "game/utils/ClassOperations.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/framework/ClassRegistry.hpp"
#include "engine/framework/GameObject.hpp"

namespace game {

const std::string& ClassOperations::unqualifiedName(const std::type_info& type) {
    // Every spawn asks for its class's name: each type is demangled once.
    static auto* known = new std::unordered_map<std::type_index, std::string>();
    auto it = known->find(type);
    if (it == known->end()) it = known->emplace(type, demangledName(type)).first;
    return it->second;
}

std::string ClassOperations::demangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments may hold "::" too; only the part before them names the scope.
    const auto angle = name.find('<');
    const auto scope = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

eng::ClassRef ClassOperations::getClass(const eng::GameObject& obj) {
    const auto* found = eng::ClassRegistry<eng::GameObject>::instance().find(obj.className());
    return found ? *found : eng::ClassRef{};
}

}  // namespace game
