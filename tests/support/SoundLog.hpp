#pragma once

#include <vector>

#include "engine/audio/AudioCall.hpp"
#include "engine/audio/SoundManager.hpp"

namespace testsupport {

/// Every call a test's game made on a sound manager, as the manager's observer hears it, until cleared.
class SoundLog final {
  public:
    /// Observes the manager from now on; it must outlive the log or be observed anew.
    void observe(eng::SoundManager& manager) {
        manager.observe([this](const eng::AudioCall& call) { calls_.push_back(call); });
    }
    const std::vector<eng::AudioCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

  private:
    std::vector<eng::AudioCall> calls_;
};

}  // namespace testsupport
