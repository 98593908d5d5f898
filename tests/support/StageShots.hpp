#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Bitmap.hpp"
#include "engine/display/SdlRenderer.hpp"
#include "engine/display/Stage.hpp"
#include "game/StageSize.hpp"

namespace testsupport {

/// A screen point near which a picture must show something.
struct Spot {
    std::string what;
    int x, y;
    int reach = -1;  ///< how far from the point the picture may change; -1: the checker's own
};

/// Pictures of the stage from the headless software renderer, written to build/screens for a person to look
/// at, each checked for something drawn near its spots.
class StageShots {
  public:
    StageShots()
        : renderer_(eng::SdlRenderer::createHeadless({game::StageSize::WIDTH, game::StageSize::HEIGHT})) {}

    eng::Bitmap shoot(eng::Stage& stage) {
        renderer_->clear();
        renderer_->drawStage(stage);
        return renderer_->readPixels();
    }

    /// Writes the picture as NAME.png and checks that it differs from `empty` near every spot.
    static void check(const eng::Bitmap& shot, const eng::Bitmap& empty, const std::string& name,
                      const std::vector<Spot>& spots, int reach) {
        const auto dir = std::filesystem::path(FINGER_BUILD_DIR) / "screens";
        std::filesystem::create_directories(dir);
        shot.savePng((dir / (name + ".png")).string());
        for (const auto& s : spots) {
            const int r = s.reach < 0 ? reach : s.reach;
            bool changed = false;
            for (int dy = -r; dy <= r && !changed; ++dy)
                for (int dx = -r; dx <= r && !changed; ++dx) {
                    const int px = s.x + dx, py = s.y + dy;
                    if (px < 0 || py < 0 || px >= shot.width() || py >= shot.height()) continue;
                    changed = shot.pixel(px, py) != empty.pixel(px, py);
                }
            EXPECT_TRUE(changed) << name << ": " << s.what << " at " << s.x << ", " << s.y;
        }
    }

  private:
    std::unique_ptr<eng::SdlRenderer> renderer_;
};

}  // namespace testsupport
