/*
 * Does nothing on each call and never asks to quit, so something else must end the run.
 */
#include "app/NullHost.hpp"

namespace app {

void NullHost::start(const RunOptions&) {}

void NullHost::applyEvent(const ScriptEvent&) {}

void NullHost::frame(double) {}

void NullHost::screenshot(const std::string&) {}

bool NullHost::quitRequested() const {
    return false;
}

}  // namespace app
