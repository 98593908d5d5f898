#pragma once

#include <memory>
#include <utility>

#include "game/Platform.hpp"
#include "game/Session.hpp"

namespace testsupport {

/// A game session that a test can start again: each start is a new run with every service fresh.
class TestSession final {
  public:
    explicit TestSession(game::Platform platform = {}) { restart(std::move(platform)); }

    /// Ends the running session (its services in reverse order) and starts a new one.
    void restart(game::Platform platform = {}) {
        session_.reset();
        session_ = std::make_unique<game::Session>(std::move(platform));
    }
    /// Ends the session.
    void end() { session_.reset(); }
    game::Session& operator*() const { return *session_; }
    game::Session* operator->() const { return session_.get(); }

  private:
    std::unique_ptr<game::Session> session_;
};

}  // namespace testsupport
