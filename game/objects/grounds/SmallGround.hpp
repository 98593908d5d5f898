#pragma once

#include <memory>
#include <string>

#include "game/objects/grounds/SafeGround.hpp"

namespace game {

/// The volcano's small tile: one animated view at its own rate (5 to 9 frames a second) from its own frame,
/// so the tiles of a set animate out of step; always with its outline.
class SmallGround final : public SafeGround {
  public:
    static constexpr const char* BODY = "pe_volcano_safeground_small";
    static constexpr const char* VIEW = "img_volcano_safeground_ground_small";
    static constexpr const char* CONTOUR = "img_volcano_safeground_contour_small";
    static constexpr int MIN_FPS = 5;
    static constexpr int FPS_SPREAD = 5;

    explicit SmallGround(Key key, std::string name = "miniGround",
                         std::shared_ptr<const eng::Params> params = nullptr);

    /// The outline texture added to the record (a record made when none came).
    void initialize(const eng::Params* params) override;
    /// The class value the ground sets draw by default.
    static eng::ClassRef classRef();

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;
};

}  // namespace game
