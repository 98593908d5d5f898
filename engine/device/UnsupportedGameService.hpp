#pragma once

#include "engine/device/GameServiceBinding.hpp"

namespace eng {

/// A binding for a service the platform does not have: unsupported, never signed in, every call does nothing.
class UnsupportedGameService final : public GameServiceBinding {
  public:
    explicit UnsupportedGameService(GameServiceKind kind) : kind_(kind) {}

    GameServiceKind kind() const override { return kind_; }
    bool isSupported() const override { return false; }
    void authenticate() override {}
    bool isAuthenticated() const override { return false; }
    bool hasLocalPlayer() const override { return false; }
    std::string playerName() const override { return {}; }
    void submitScore(const std::string&, std::int32_t) override {}
    void reportAchievement(const std::string&) override {}
    void showLeaderboard(const std::string&) override {}
    void showAchievements() override {}
    void update() override {}

  private:
    GameServiceKind kind_;
};

}  // namespace eng
