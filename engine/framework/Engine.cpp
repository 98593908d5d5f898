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
        // What the ending state asks for on its way out (a contact its teardown ends) is dropped.
        leaving_ = true;
        old->exit();
        old->teardown();
        leaving_ = false;
    }
}

void Engine::setState(std::shared_ptr<State> next) {
    if (!next || next == current_ || pending_ || leaving_) return;
    pending_ = std::move(next);
    if (!inFrame_ && holds_ == 0) applyPending();
}

void Engine::update(double dt) {
    applyPending();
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
            // The state on its way out asks for nothing more: its teardown ends contacts that may ask.
            leaving_ = true;
            old->exit();
            if (stateLeftHook_) stateLeftHook_(*old);
            old->teardown();
            leaving_ = false;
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
