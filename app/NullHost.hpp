#pragma once

#include <string>

#include "app/Host.hpp"

namespace app {

/// Draws nothing and never quits: stands in until the game host is wired.
class NullHost final : public Host {
  public:
    void start(const RunOptions&) override;
    void applyEvent(const ScriptEvent&) override;
    void frame(double) override;
    void screenshot(const std::string&) override;
    bool quitRequested() const override;
};

}  // namespace app
