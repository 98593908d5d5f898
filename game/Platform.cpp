/*
 * Keeps the host's device handles in one session slot, which get and find read for the rest of the
 * game.
 */
#include "game/Platform.hpp"

#include "game/Session.hpp"

namespace game {

namespace {
ServiceSlot<Platform> slot("Platform");
}

Platform& Platform::get() {
    return slot.get();
}

Platform* Platform::find() {
    return slot.find();
}

void Platform::startIn(Session& session, Platform platform) {
    session.start(slot, std::make_unique<Platform>(std::move(platform)));
}

}  // namespace game
