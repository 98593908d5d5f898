/*
 * Turns the command line into RunOptions, or throws UsageError naming the option at fault. One
 * table says for each option whether it takes a value, may be repeated and in which mode it is
 * allowed, and holds the function that checks and stores the value. parseOptions walks the
 * arguments once and applies each rule as it meets the option. Rules that involve more than one
 * option are checked after that walk, so the order on the command line does not matter for them.
 */
#include "app/RunOptions.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "app/ParseReal.hpp"
#include "app/UsageError.hpp"

namespace app {
namespace {

// It never returns, so callers may dereference an optional or an iterator after a failed test has
// led here.
[[noreturn]] void fail(const std::string& option, const std::string& why) {
    throw UsageError(option + ": " + why);
}

// "--lives -1" gives "--lives: bad value '-1' (expected a whole number >= 0)".
[[noreturn]] void badValue(const std::string& option, const std::string& value, const std::string& expected) {
    fail(option, "bad value '" + value + "' (expected " + expected + ")");
}

// The whole text must be the number: "12x", " 12" and "+12" give nothing, and so does a value too
// large for T. For an unsigned T a minus sign is refused as well, not wrapped to a large number.
template <typename T>
std::optional<T> parseInteger(const std::string& text) {
    T v{};
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
    return v;
}

// Both lo and hi are allowed. Where they are the limits of T, overflow is already caught by
// parseInteger. The text in expected is written by hand and must agree with the range.
template <typename T>
T integerIn(const std::string& option, const std::string& text, T lo, T hi, const std::string& expected) {
    auto v = parseInteger<T>(text);
    if (!v || *v < lo || *v > hi) badValue(option, text, expected);
    return *v;
}

// Only these two spellings pass; "1" or "True" is refused.
bool parseBool(const std::string& option, const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    badValue(option, text, "true or false");
}

// The names are matched exactly. expected lists them again for the message, so it must be changed
// together with the map.
template <typename E>
E choice(const std::string& option, const std::string& text, const std::map<std::string, E>& names,
         const std::string& expected) {
    auto it = names.find(text);
    if (it == names.end()) badValue(option, text, expected);
    return it->second;
}

// An empty value can arrive through "--input=" or through an empty argument.
std::string nonEmpty(const std::string& option, const std::string& text, const std::string& expected) {
    if (text.empty()) badValue(option, text, expected);
    return text;
}

/// CLASS[:NUMBER] as a class name and an optional whole number >= 0.
// One of the four colour weapons of a kind ("Hold" or "Tap") with an optional number from low to high.
std::pair<std::string, std::optional<int>> weaponWithNumber(const std::string& option,
                                                            const std::string& text, const std::string& kind,
                                                            int low, int high, const std::string& expected) {
    // Without a colon, substr takes the whole text as the name.
    const auto colon = text.find(':');
    std::string name = text.substr(0, colon);
    bool known = false;
    // The kind is part of the name, so --hold refuses "TapBlue" and --tap refuses "HoldBlue".
    for (const char* colour : {"Blue", "Green", "Red", "Yellow"}) known = known || name == kind + colour;
    if (!known) badValue(option, text, expected);
    // No number is kept apart from the number 0, which is a valid count for --tap. "HoldBlue:2"
    // gives HoldBlue and 2, while "HoldBlue:" is refused below because the text after the colon is
    // empty.
    if (colon == std::string::npos) return {name, std::nullopt};
    auto n = parseInteger<int>(text.substr(colon + 1));
    if (!n || *n < low || *n > high) badValue(option, text, expected);
    return {name, n};
}

// The first colon splits the text, so the file name may contain more of them: "10:a:b.png" is
// frame 10 and the file "a:b.png". An empty part on either side is refused.
FrameFile frameFile(const std::string& option, const std::string& text) {
    const std::string expected = "FRAME:FILE with FRAME a whole number >= 0";
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size()) badValue(option, text, expected);
    auto frame = parseInteger<long>(text.substr(0, colon));
    if (!frame || *frame < 0) badValue(option, text, expected);
    return {*frame, text.substr(colon + 1)};
}

// The first = splits key and value. The key decides which member of Preset is filled: flag, volume
// or record; the others keep their defaults, so a reader must look at key first.
Preset preset(const std::string& option, const std::string& text) {
    const auto eq = text.find('=');
    if (eq == std::string::npos) badValue(option, text, "KEY=VALUE");
    const std::string key = text.substr(0, eq);
    const std::string value = text.substr(eq + 1);
    // Errors in the value name the key too, as in "--preset musicVolume: bad value ...".
    const std::string where = option + " " + key;
    Preset p;
    if (key == "leaderboardsEnabled" || key == "finished") {
        p.key = key == "finished" ? Preset::Key::Finished : Preset::Key::LeaderboardsEnabled;
        p.flag = parseBool(where, value);
    } else if (key == "musicVolume" || key == "sfxVolume") {
        p.key = key == "musicVolume" ? Preset::Key::MusicVolume : Preset::Key::SfxVolume;
        auto v = parseReal(value);
        if (!v) badValue(where, value, "a finite real");
        p.volume = *v;
    } else if (auto id = parseInteger<int>(key)) {
        // A key that is a number is a level id: "3=1200:1" stores the score 1200 for level 3,
        // unlocked.
        p.key = Preset::Key::LevelRecord;
        p.record.levelId = *id;
        const auto colon = value.find(':');
        const std::string expected = "SCORE:0|1 with SCORE a 32-bit integer";
        // This test must come before the flag is cut out: npos + 1 wraps to 0, and the whole value
        // would be taken as the flag.
        if (colon == std::string::npos) badValue(where, value, expected);
        auto score = parseInteger<std::int32_t>(value.substr(0, colon));
        const std::string flag = value.substr(colon + 1);
        // The flag is everything after the first colon, so "5:1:0" is refused because its flag is
        // "1:0".
        if (!score || (flag != "0" && flag != "1")) badValue(where, value, expected);
        p.record.score = *score;
        p.record.unlocked = flag == "1";
    } else {
        badValue(option, text, "leaderboardsEnabled, finished, musicVolume, sfxVolume or a level id as KEY");
    }
    return p;
}

// 2024 and 2000 are leap years, 1900 is not.
bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The checks build on each other: first the length, then the layout, then the ranges. Each step
// relies on the one before, so their order must stay.
LocalTime localTime(const std::string& option, const std::string& text) {
    const std::string expected = "a date-time YYYY-MM-DDTHH:MM:SS";
    // Fixed layout: digits everywhere but the separators.
    static constexpr const char* kPattern = "dddd-dd-ddTdd:dd:dd";
    // Equal length is what lets the loop index kPattern and text with the same i.
    if (text.size() != std::char_traits<char>::length(kPattern)) badValue(option, text, expected);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) badValue(option, text, expected);
    }
    // The layout check has left only digits at these places, and four digits cannot overflow an
    // int, so the optional always holds a value. "08" reads as 8.
    auto num = [&](std::size_t at, std::size_t n) { return *parseInteger<int>(text.substr(at, n)); };
    LocalTime t{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be known to be valid before it is used as an index into kDays.
    if (t.month < 1 || t.month > 12) badValue(option, text, expected);
    // For February 2024 this gives 29 and for February 2023 it gives 28, so 2023-02-29 is refused.
    const int days = kDays[t.month - 1] + (t.month == 2 && leapYear(t.year) ? 1 : 0);
    // Hours, minutes and seconds need no lower test, since digits alone cannot form a negative
    // number. A leap second, 60, is refused.
    if (t.day < 1 || t.day > days || t.hour > 23 || t.minute > 59 || t.second > 59)
        badValue(option, text, expected);
    return t;
}

// Headless and Window limit an option to runs with or without --headless; Both sets no limit.
enum class Mode { Both, Headless, Window };

/// How an option is written and what it sets.
struct OptionRule {
    bool takesValue = true;
    // Repeatable options append to a list in the order given; the others are refused the second
    // time.
    bool repeatable = false;
    Mode mode = Mode::Both;
    // For an option that takes no value, the value passed is empty.
    std::function<void(RunOptions&, const std::string& option, const std::string& value)> apply;
};

// The table is built on the first call and shared afterwards. Its functions capture nothing and
// write only to the options they are given. Each row lists the members of OptionRule in their
// declared order, so reordering those members would break the rows.
const std::map<std::string, OptionRule>& optionRules() {
    using O = RunOptions;
    using S = const std::string&;
    static const std::map<std::string, OptionRule> table = {
        {"--headless", {false, false, Mode::Both, [](O& o, S, S) { o.headless = true; }}},
        {"--windowed", {false, false, Mode::Window, [](O& o, S, S) { o.windowed = true; }}},
        {"--help", {false, false, Mode::Both, [](O& o, S, S) { o.help = true; }}},
        {"--frames",
         {true, false, Mode::Both,
          [](O& o, S n, S v) {
              o.frames = integerIn<long>(n, v, 0, std::numeric_limits<long>::max(), "a whole number >= 0");
          }}},
        {"--dt",
         {true, false, Mode::Headless,
          [](O& o, S n, S v) {
              // parseReal has already refused infinities and nan, so only the sign is left to
              // test; 0 is refused too.
              auto dt = parseReal(v);
              if (!dt || *dt <= 0) badValue(n, v, "a real number > 0");
              o.dt = *dt;
          }}},
        {"--seed",
         {true, false, Mode::Both,
          [](O& o, S n, S v) {
              o.seed = integerIn<std::uint64_t>(n, v, 0, std::numeric_limits<std::uint64_t>::max(),
                                                "a whole number >= 0");
          }}},
        {"--input",
         {true, false, Mode::Headless, [](O& o, S n, S v) { o.input = nonEmpty(n, v, "a file"); }}},
        {"--level",
         {true, false, Mode::Both,
          [](O& o, S n, S v) {
              // This comes first because v[0] is read below.
              if (v.empty()) badValue(n, v, "a level id or a test level's name");
              // A whole number is a level id and other text is a name, except that text starting
              // with a digit or a minus is refused. So "12abc", or an id too large for an int, is
              // an error and not a strange level name.
              if (auto id = parseInteger<int>(v))
                  o.level = *id;
              else if (v[0] == '-' || (v[0] >= '0' && v[0] <= '9'))
                  badValue(n, v, "a level id or a test level's name");
              else
                  o.level = v;
          }}},
        {"--level-class",
         {true, false, Mode::Both,
          [](O& o, S n, S v) {
              // LevelClass::Entry has no name here; parseOptions uses it below to tell that no
              // class was asked for.
              o.levelClass = choice<LevelClass>(
                  n, v, {{"Level", LevelClass::Level}, {"Empty", LevelClass::Empty}}, "Level or Empty");
          }}},
        {"--ground",
         {true, false, Mode::Both,
          [](O& o, S n, S v) {
              if (v != "unsafe") badValue(n, v, "unsafe");
              o.groundUnsafe = true;
          }}},
        {"--lives",
         {true, false, Mode::Both,
          [](O& o, S n, S v) {
              o.lives = integerIn<int>(n, v, 0, std::numeric_limits<int>::max(), "a whole number >= 0");
          }}},
        {"--hold",
         {true, false, Mode::Both,
          [](O& o, S n, S v) {
              // A missing level is passed on as an empty optional, not replaced by a default here.
              auto [name, level] = weaponWithNumber(
                  n, v, "Hold", 1, 3, "HoldBlue|HoldGreen|HoldRed|HoldYellow[:LEVEL] with LEVEL 1 to 3");
              o.hold = HoldStart{name, level};
          }}},
        {"--tap",
         {true, false, Mode::Both,
          [](O& o, S n, S v) {
              // Unlike a hold level, which starts at 1, the charges may be 0.
              auto [name, charges] = weaponWithNumber(
                  n, v, "Tap", 0, 3, "TapBlue|TapGreen|TapRed|TapYellow[:CHARGES] with CHARGES 0 to 3");
              o.tap = TapStart{name, charges};
          }}},
        {"--save-dir",
         {true, false, Mode::Both, [](O& o, S n, S v) { o.saveDir = nonEmpty(n, v, "a folder"); }}},
        {"--assets",
         {true, false, Mode::Both, [](O& o, S n, S v) { o.assets = nonEmpty(n, v, "a folder"); }}},
        {"--preset", {true, true, Mode::Both, [](O& o, S n, S v) { o.presets.push_back(preset(n, v)); }}},
        {"--service",
         {true, false, Mode::Headless,
          [](O& o, S n, S v) {
              o.service = choice<ServiceKind>(
                  n, v, {{"none", ServiceKind::None}, {"gc", ServiceKind::Gc}, {"pg", ServiceKind::Pg}},
                  "none, gc or pg");
          }}},
        {"--signin",
         {true, false, Mode::Headless,
          [](O& o, S n, S v) {
              o.signIn = choice<SignIn>(n, v, {{"ok", SignIn::Ok}, {"fail", SignIn::Fail}}, "ok or fail");
          }}},
        {"--report-url",
         {true, false, Mode::Both, [](O& o, S n, S v) { o.reportUrl = nonEmpty(n, v, "a URL"); }}},
        {"--save-dialog",
         {true, false, Mode::Headless,
          [](O& o, S n, S v) {
              o.saveDialog = choice<SaveDialog>(n, v,
                                                {{"accept", SaveDialog::Accept},
                                                 {"cancel", SaveDialog::Cancel},
                                                 {"fail", SaveDialog::Fail},
                                                 {"none", SaveDialog::None}},
                                                "accept, cancel, fail or none");
          }}},
        {"--desktop",
         {true, false, Mode::Headless, [](O& o, S n, S v) { o.desktop = nonEmpty(n, v, "a folder"); }}},
        {"--clock", {true, false, Mode::Both, [](O& o, S n, S v) { o.clock = localTime(n, v); }}},
        {"--manufacturer", {true, false, Mode::Both, [](O& o, S, S v) { o.manufacturer = v; }}},
        {"--screenshot",
         {true, false, Mode::Both, [](O& o, S n, S v) { o.screenshot = nonEmpty(n, v, "a file"); }}},
        {"--shot", {true, true, Mode::Both, [](O& o, S n, S v) { o.shots.push_back(frameFile(n, v)); }}},
        {"--state", {true, false, Mode::Both, [](O& o, S n, S v) { o.state = nonEmpty(n, v, "a file"); }}},
        {"--dump", {true, true, Mode::Both, [](O& o, S n, S v) { o.dumps.push_back(frameFile(n, v)); }}},
    };
    return table;
}

}  // namespace

// A value may follow as the next argument or after an equals sign: "--frames 10" and "--frames=10"
// mean the same. The first error throws, and --help only sets a flag, so the arguments around it
// are still checked.
RunOptions parseOptions(const std::vector<std::string>& args) {
    RunOptions options;
    std::set<std::string> seen;
    std::vector<std::pair<std::string, Mode>> modes;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only arguments that start with "--" are split, so a stray "a=b" is reported whole. The
        // first = counts: "--preset=musicVolume=0.5" gives the value "musicVolume=0.5".
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const auto it = optionRules().find(name);
        if (it == optionRules().end())
            fail(name, name.rfind("--", 0) == 0 ? "unknown option" : "unexpected argument");
        const OptionRule& rule = it->second;
        // The name is recorded only when the rule is not repeatable, as the left side is tested
        // first.
        if (!rule.repeatable && !seen.insert(name).second) fail(name, "given more than once");
        if (rule.takesValue && !value) {
            if (i + 1 >= args.size()) fail(name, "missing value");
            // The next argument is taken whatever it looks like, so "--lives -1" reaches the range
            // check, and "--frames --help" fails as a bad number.
            value = args[++i];
        } else if (!rule.takesValue && value) {
            fail(name, "takes no value");
        }
        rule.apply(options, name, value.value_or(""));
        // Kept for the check after the loop, since --headless may still follow: "--dt 0.1
        // --headless" is valid.
        modes.emplace_back(name, rule.mode);
    }
    for (const auto& [name, mode] : modes) {
        if (mode == Mode::Headless && !options.headless) fail(name, "only with --headless");
        if (mode == Mode::Window && options.headless) fail(name, "not with --headless");
    }
    // Tested after the loop for the same reason: --level-class may stand before or after --ground.
    if (options.groundUnsafe && options.levelClass != LevelClass::Empty)
        fail("--ground", "only with --level-class Empty");
    // A level class alone plays it on the first chapter's entry, rather than leaving the run on the menu.
    if (!options.level && options.levelClass != LevelClass::Entry) options.level = 1;
    return options;
}

// The text is written by hand and grouped like the modes in the table, so a new option or a
// changed mode must be entered in both places.
const char* usageText() {
    return "usage: finger [--headless] [options]\n"
           "  both builds: --frames N  --seed N  --level ID  --level-class Level|Empty  --ground unsafe\n"
           "               --lives N  --hold CLASS[:LEVEL]  --tap CLASS[:CHARGES]  --save-dir DIR\n"
           "               --preset KEY=VALUE  --report-url URL  --clock YYYY-MM-DDTHH:MM:SS\n"
           "               --manufacturer TEXT  --screenshot FILE  --shot FRAME:FILE  --state FILE\n"
           "               --dump FRAME:FILE  --assets DIR\n"
           "  headless:    --dt S  --input FILE  --service none|gc|pg  --signin ok|fail\n"
           "               --save-dialog accept|cancel|fail|none  --desktop DIR\n"
           "  window:      --windowed\n";
}

}  // namespace app
