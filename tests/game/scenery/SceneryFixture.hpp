#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "game/CameraDirector.hpp"
#include "game/FingerAssets.hpp"
#include "game/FingerState.hpp"
#include "game/background/Background.hpp"
#include "game/background/Foreground.hpp"
#include "game/background/Theme.hpp"
#include "game/factories/Factories.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelEntry.hpp"
#include "tests/support/GameWorld.hpp"
#include "tests/support/HeldLevel.hpp"

namespace scenerytest {

using FieldLevel = testsupport::HeldLevel;

/// The generated pictures into the session's asset manager.
inline void loadAssets() {
    auto& assets = game::FingerAssets::instance();
    assets.manager().setRootFolder(std::filesystem::path(FINGER_BUILD_DIR).string());
    for (const char* folder : {"assets/images", "assets/sprites/1x"}) assets.manager().enqueue(folder);
    assets.manager().loadAll();
}

/// A gameplay state of the plain field on a fresh engine, with the generated assets loaded; frames driven
/// with explicit dt and a seeded random source.
class SceneryFixture : public testsupport::GameWorld {
  protected:
    void SetUp() override {
        eng::seedRandom(11);
        loadAssets();
        setUpWorld({"sfx_hit_finger", "sui_std_error", "sfx_vfx_medium_explosion"}, {"bgm_pause"});
        game::Level::make("Level");  // the built-in classes first, so they do not replace ours
        game::Level::Registry::instance().add(game::Level::classOf<FieldLevel>("Field"));
    }

    /// Enters the field; frame 1 not run yet.
    game::FingerState& start() {
        auto entry = std::make_shared<game::LevelEntry>(
            "Field", "Field", "img", 1, nullptr, 0, 0, game::LevelEntry::NO_PAR_TIME, "img_menu_icon_locker");
        state = std::make_shared<game::FingerState>(entry);
        engine.setState(state);
        return *state;
    }

    /// The camera's world y for the next frames (the director's target is the view's top edge).
    void cameraTo(double y) { state->cameraDirector().setY(y); }
    static double cameraY() { return game::FingerState::getCameraPosition().y; }
};

/// A theme that counts what the background asks of it, serving the placeholder strips.
class CountingTheme : public game::Theme {
  public:
    std::shared_ptr<eng::Image> generateNextBottomImage() override {
        ++bottoms;
        return Theme::generateNextBottomImage();
    }
    std::shared_ptr<eng::Image> generateNextTopImage() override {
        ++tops;
        return Theme::generateNextBottomImage();
    }
    void returnBackgroundImage(const std::shared_ptr<eng::Image>& image) override {
        ++returns;
        Theme::returnBackgroundImage(image);
    }
    int bottoms = 0, tops = 0, returns = 0;
};

}  // namespace scenerytest
