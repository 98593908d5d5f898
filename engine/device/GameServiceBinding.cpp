/*
 * Answers a request for either kind with an unsupported binding of that kind, and gives kinds
 * their short names.
 */
#include "engine/device/GameServiceBinding.hpp"

#include "engine/device/UnsupportedGameService.hpp"

namespace eng {

std::unique_ptr<GameServiceBinding> GameServiceBinding::platform(GameServiceKind kind) {
    return std::make_unique<UnsupportedGameService>(kind);
}

const char* gameServiceKindName(GameServiceKind kind) {
    return kind == GameServiceKind::GameCenter ? "gc" : "pg";
}

}  // namespace eng
