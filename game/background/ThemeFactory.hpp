#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/background/Theme.hpp"

namespace game {

/// The Factory: its strips are rooms, served in the order the level queued them (the second strip always
/// the green zav-head room), then at random; hooks and alert lights in both columns unless locked.
class ThemeFactory final : public Theme {
  public:
    static constexpr const char* BG_IRONHEAD_GREEN = "ironhead_green";
    static constexpr const char* BG_IRONHEAD_RED = "ironhead_red";
    static constexpr const char* BG_CLEAN_YELLOW = "clean_yellow";
    static constexpr const char* BG_CLEAN_BRAWN = "clean_brawn";
    static constexpr const char* BG_ENTRY = "entry";
    static constexpr const char* BG_PRE_ENTRY = "pre_entry";
    static constexpr const char* BG_BOSS = "boss";
    static constexpr const char* BG_CHALLENGE_SAW_1 = "challenge_saw1";
    static constexpr const char* BG_CHALLENGE_SAW_2 = "challenge_saw2";
    /// A room's strip is this followed by its name.
    static constexpr const char* ROOM_PREFIX = "img_theme_factory_bg_";
    static constexpr const char* FG_HOOK = "img_theme_factory_fg_hook";
    static constexpr const char* FG_ALLERT = "img_theme_factory_fg_allert";

    ThemeFactory();
    ~ThemeFactory() override;

    /// Appends a room to the queue.
    void addBackgroundToOrder(const std::string& name);
    std::shared_ptr<eng::Image> generateNextBottomImage() override;
    eng::Name generateNextForegroundLeft() override;
    std::string className() const override { return "ThemeFactory"; }

    /// While true neither column gets props (the level script writes it at any time).
    bool foregroundGenerationLocked = false;
    /// Bottom strips handed out so far.
    std::int32_t numberOfBackgroundCalls = 0;
    /// Rooms still queued.
    const std::deque<std::string>& roomQueue() const { return _bgTextures; }

  private:
    std::deque<std::string> _bgTextures;
    // The clean yellow room twice: it comes half of the time.
    std::vector<std::string> _bgRandomTextures{BG_IRONHEAD_GREEN, BG_IRONHEAD_RED, BG_CLEAN_YELLOW,
                                               BG_CLEAN_YELLOW};
    // A hook one time in six.
    std::vector<std::string> _fgTextures{FG_HOOK, FG_ALLERT, FG_ALLERT, FG_ALLERT, FG_ALLERT, FG_ALLERT};
};

}  // namespace game
