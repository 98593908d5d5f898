#include "engine/framework/Engine.hpp"

namespace eng {

Engine::Engine() = default;

Engine::~Engine() {
    end();
}

void Engine::end() {
    pending_.reset();
    if (auto old = std::move(current_)) {
        current_.reset();
        old->exit();
        old->teardown();
    }
}

void Engine::setState(std::shared_ptr<State> next) {
    if (!next || next == current_) return;
    pending_ = std::move(next);
    if (!inFrame_) applyPending();
}

void Engine::update(double dt) {
    inFrame_ = true;
    input_.beginFrame();
    try {
        if (playing_ && current_) current_->step(dt);
        if (afterStep_) afterStep_(dt);
    } catch (...) {
        inFrame_ = false;
        applyPending();
        throw;
    }
    inFrame_ = false;
    applyPending();
}

void Engine::applyPending() {
    // An init() that asks for another state only queues it; this loop applies it next.
    if (applying_) return;
    applying_ = true;
    while (pending_) {
        auto next = std::move(pending_);
        pending_.reset();
        if (auto old = std::move(current_)) {
            current_.reset();
            old->exit();
            if (stateLeftHook_) stateLeftHook_(*old);
            old->teardown();
        }  // the engine's hold on the old state ends here
        current_ = std::move(next);
        try {
            current_->enter(*this);
        } catch (...) {
            applying_ = false;
            throw;
        }
    }
    applying_ = false;
}

}  // namespace eng
