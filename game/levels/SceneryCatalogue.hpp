#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/levels/Level.hpp"

namespace game {

class Theme;

/// A test level that shows every theme in turn, each for a scene of its own while the camera scrolls up:
/// its strips, its side props and, in the Volcano, a field of safe ground with mole holes. It wins at the
/// end.
class SceneryCatalogue final : public Level {
  public:
    /// Seconds of the level's timeline at which the first scene starts, and each scene's length.
    static constexpr double FIRST_AT = 0.25;
    static constexpr double SCENE = 2.5;
    /// How fast the camera rises, in px/s.
    static constexpr double CAMERA_VELOCITY = -40;

    /// The scenes in order: a name and the theme it shows.
    struct Scene {
        std::string name;
        std::function<std::shared_ptr<Theme>()> theme;
    };
    static const std::vector<Scene>& scenes();

    std::string chapterTitle() const override { return "Scenery"; }
    std::string chapterSubtitle() const override { return "Every theme"; }
    void initLevel() override;
    void fillMinionTimeline() override;

  private:
    void showScene(std::size_t index);
};

}  // namespace game
