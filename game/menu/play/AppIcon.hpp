#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Sprite.hpp"
#include "engine/ui/TouchHandler.hpp"

namespace eng {
class Image;
class Label;
}  // namespace eng

namespace game {

class HighscoreSmallStarGroup;
class LevelEntry;

/// A chapter's icon in the picker: its picture (or the lock), its name below and its stars above. Its x and y
/// are the picture's centre. An unlocked icon acts on touch-down.
class AppIcon final : public eng::Sprite, public eng::TouchHandler {
  public:
    static constexpr double LABEL_WIDTH = 100;
    static constexpr double LABEL_HEIGHT = 50;

    AppIcon(const LevelEntry& levelEntry, std::function<void()> action, bool showStars = true);

    /// Fades the icon, its name and its stars in on the game clock; from then on an unlocked icon takes
    /// touches.
    void appear();
    /// Whether the fade-in has begun.
    bool appeared() const { return appeared_; }

    const std::string& levelName() const { return levelName_; }
    const std::string& pictureTexture() const { return texture_; }
    bool isUnlocked() const { return unlocked_; }
    const eng::Image& picture() const { return *picture_; }
    eng::Label& label() const { return *label_; }
    /// The star row, or null (locked, or without stars).
    HighscoreSmallStarGroup* stars() const { return stars_.get(); }

    eng::DisplayObject* hitTest(eng::Point local) override;
    void handleTouch(eng::TouchEvent& event) override;

  private:
    std::string levelName_;
    std::string texture_;
    bool unlocked_;
    bool appeared_ = false;
    std::function<void()> whatToDo_;
    std::shared_ptr<eng::Image> picture_;
    std::shared_ptr<eng::Label> label_;
    std::shared_ptr<HighscoreSmallStarGroup> stars_;
};

}  // namespace game
