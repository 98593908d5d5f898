#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/SoundSource.hpp"
#include "engine/core/Signal.hpp"

namespace eng {
class SoundInstance;
class SoundManager;
}  // namespace eng

namespace game {

class Session;

/// The game's sound front end: effects by name in groups by prefix, the music as an intro and a loop, fades
/// on the game clock, and the two stored volumes.
class SoundSystemProxy final {
  public:
    /// A loaded sound handed to the set-up.
    using NamedSound = std::pair<std::string, eng::SoundSource>;

    static constexpr std::string_view GROUP_BGM = "BGM";
    static constexpr std::string_view GROUP_SFX = "SFX";
    static constexpr std::string_view GROUP_UI = "UI";
    /// Played, silenced, in place of a name that is not registered.
    static constexpr std::string_view FALLBACK_SOUND = "sui_std_error";
    /// Every instance starts this many seconds into its sound.
    static constexpr double START_OFFSET = 0.025;
    /// The group volume when the store holds none.
    static constexpr double DEFAULT_VOLUME = 0.5;
    /// Channels kept for the music so a flood of effects never starves it.
    static constexpr int MUSIC_CHANNELS = 4;
    /// Sounds that loop forever from the set-up on.
    static constexpr std::array<std::string_view, 6> LOOPING_SOUNDS = {
        "sfx_finger_move_ground", "sfx_finger_move_water",        "sfx_warning_alarm",
        "sfx_button_charging",    "sfx_power_laser_std_charging", "bgm_pause"};

    SoundSystemProxy() = delete;

    /// Takes the sound manager: offset, groups by prefix for the loaded sounds, stored volumes, looping
    /// sounds.
    static void setUpSoundSystem(eng::SoundManager& soundManager, const std::vector<NamedSound>& sounds);
    /// The same with every sound the game's asset manager has loaded.
    static void setUpSoundSystem(eng::SoundManager& soundManager);
    /// The group a sound name belongs in by its prefix, or "" when it has none.
    static std::string_view groupOf(std::string_view name);

    /// Plays the sound; a name not registered plays the fallback at volume 0. Never null. A fade-in above 0
    /// raises the volume from 0 to the given one (or 1) over that many seconds of the game clock.
    static std::shared_ptr<eng::SoundInstance> playSound(const std::string& name,
                                                         std::optional<double> volume = std::nullopt,
                                                         std::optional<double> pan = std::nullopt,
                                                         double fadeIn = 0);
    /// Plays one of the names, each equally likely, through playSound.
    static std::shared_ptr<eng::SoundInstance> playRandomSound(const std::vector<std::string>& names,
                                                               std::optional<double> volume = std::nullopt,
                                                               std::optional<double> pan = std::nullopt,
                                                               double fadeIn = 0);
    /// Plays the intro once (when given) and then the music looping; a track already playing goes on.
    static void playBGM(const std::string& music, const std::string& intro = "");
    /// Stops the current music at once, or after fading it out over fadeOut seconds of the game clock.
    static void stopBGM(double fadeOut = 0);
    /// Stops every playing instance.
    static void stop();

    /// The "BGM" group's volume.
    static double bgmVolume();
    /// Sets the "BGM" group's volume and stores it.
    static void setBgmVolume(double volume);
    /// The "SFX" group's volume.
    static double sfxVolume();
    /// Sets the "SFX" group's volume and stores it.
    static void setSfxVolume(double volume);

    /// The music this class last started (intro or loop), or null.
    static std::shared_ptr<eng::SoundInstance> musicBeingPlayed();
    /// Each sound it started, with the volume and pan it gave it right after the start (as asked, before the
    /// manager clamps them): a fade-in starts at 0.
    static eng::Signal<const eng::SoundInstance&, double, double>& started();
    /// The sound manager taken at set-up, or null.
    static eng::SoundManager* soundManager();
    /// Starts the service in the session, which owns it.
    static void startIn(Session& session);

  private:
    template <typename RegisterAll>
    static void setUp(eng::SoundManager& soundManager, RegisterAll registerAll);
    static void startLoop(const std::string& music);
    static bool playsUnfaded(const std::string& name);
    static double storedOrDefault(double stored);
};

}  // namespace game
