#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

/// Which level class every gameplay state of the run is built with (--level-class).
enum class LevelClass { Entry, Level, Empty };
/// The game-service binding (--service).
enum class ServiceKind { None, Gc, Pg };
/// How the fake sign-in answers (--signin).
enum class SignIn { Ok, Fail };
/// How the "Save As" fake answers (--save-dialog).
enum class SaveDialog { Accept, Cancel, Fail, None };

/// --hold CLASS[:LEVEL].
struct HoldStart {
    std::string weaponClass;
    std::optional<int> level;
};

/// --tap CLASS[:CHARGES].
struct TapStart {
    std::string powerClass;
    std::optional<int> charges;
};

/// A level record preset: ID=SCORE:0|1.
struct LevelRecordPreset {
    int levelId = 0;
    std::int32_t score = 0;
    bool unlocked = false;
};

/// One --preset KEY=VALUE, typed by its key.
struct Preset {
    enum class Key { LeaderboardsEnabled, Finished, MusicVolume, SfxVolume, LevelRecord };
    Key key = Key::LeaderboardsEnabled;
    bool flag = false;         // LeaderboardsEnabled, Finished
    double volume = 0;         // MusicVolume, SfxVolume
    LevelRecordPreset record;  // LevelRecord
};

/// --clock YYYY-MM-DDTHH:MM:SS, checked as a real date and time.
struct LocalTime {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

/// --shot FRAME:FILE or --dump FRAME:FILE.
struct FrameFile {
    long frame = 0;
    std::string path;
};

/// Everything the command line says, parsed and checked. Options marked "headless" are refused without
/// --headless; "window" ones are refused with it; the others serve both builds.
struct RunOptions {
    bool headless = false;              ///< --headless
    bool windowed = false;              ///< --windowed (window: no full screen)
    std::optional<long> frames;         ///< --frames N: absent runs until the game quits (0 runs no frame)
    double dt = 0.015625;               ///< --dt S (headless): the fixed frame time, > 0
    std::optional<std::uint64_t> seed;  ///< --seed N
    std::optional<std::string> input;   ///< --input FILE (headless): the script
    std::optional<std::variant<int, std::string>> level;  ///< --level ID: a level id or a test level's name
    LevelClass levelClass = LevelClass::Entry;            ///< --level-class Level|Empty
    bool groundUnsafe = false;                            ///< --ground unsafe (needs --level-class Empty)
    std::optional<int> lives;                             ///< --lives N
    std::optional<HoldStart> hold;                        ///< --hold CLASS[:LEVEL]
    std::optional<TapStart> tap;                          ///< --tap CLASS[:CHARGES]
    std::optional<std::string> saveDir;  ///< --save-dir DIR (headless default: a fresh temporary folder)
    std::optional<std::string> assets;  ///< --assets DIR: the folder holding assets/ (default: the program's)
    std::vector<Preset> presets;        ///< --preset KEY=VALUE, in command-line order
    ServiceKind service = ServiceKind::None;     ///< --service none|gc|pg (headless)
    SignIn signIn = SignIn::Ok;                  ///< --signin ok|fail (headless)
    std::optional<std::string> reportUrl;        ///< --report-url URL
    SaveDialog saveDialog = SaveDialog::Accept;  ///< --save-dialog accept|cancel|fail|none (headless)
    std::optional<std::string> desktop;          ///< --desktop DIR (headless)
    std::optional<LocalTime> clock;              ///< --clock YYYY-MM-DDTHH:MM:SS
    std::optional<std::string> manufacturer;     ///< --manufacturer TEXT (headless default "headless")
    std::optional<std::string> screenshot;       ///< --screenshot FILE: PNG at the end
    std::vector<FrameFile> shots;                ///< --shot FRAME:FILE, in command-line order
    std::optional<std::string> state;            ///< --state FILE: JSON dump at the end
    std::vector<FrameFile> dumps;                ///< --dump FRAME:FILE, in command-line order
    bool help = false;                           ///< --help: print the usage and exit 0
};

/// Parses the arguments after the program name; `--opt value` and `--opt=value` both work. A bad option or
/// value throws UsageError naming the option.
RunOptions parseOptions(const std::vector<std::string>& args);

/// The option summary printed by --help.
const char* usageText();

}  // namespace app
