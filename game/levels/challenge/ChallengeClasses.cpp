/*
 * Turns a class name and a list of words into a challenge. One table holds, for each name, the
 * argument summary, the allowed number of words and a factory; make() finds the row, checks the
 * count and lets the factory convert the words. The small parsers above the table throw
 * std::invalid_argument with the offending word in the message. check() takes the same path and
 * drops the result, and usage() lists the table.
 */
#include "game/levels/challenge/ChallengeClasses.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>

#include "engine/framework/ClassRegistry.hpp"
#include "game/enemies/pieces/MoleHoleSet.hpp"
#include "game/levels/challenge/ComboChallenge.hpp"
#include "game/levels/challenge/ComboTimeChallenge.hpp"
#include "game/levels/challenge/DontLetThemHideChallenge.hpp"
#include "game/levels/challenge/DontLiftYourFingerChallenge.hpp"
#include "game/levels/challenge/DontLiftYourFingerTimeChallenge.hpp"
#include "game/levels/challenge/KillInBurstChallenge.hpp"
#include "game/levels/challenge/LetThemPassChallenge.hpp"
#include "game/levels/challenge/PointsTimeChallenge.hpp"
#include "game/levels/challenge/PressButtonChallenge.hpp"
#include "game/levels/challenge/TimeChallenge.hpp"
#include "game/levels/challenge/WhackamoleChallenge.hpp"

namespace game {
namespace {

using Args = std::vector<std::string>;

// One row of the table. The factory runs only after make() has checked the word count against
// minArgs and maxArgs, so it can index its words without testing the size.
struct Kind {
    const char* usage;
    std::size_t minArgs;
    std::size_t maxArgs;  // extra words join into the instruction
    std::function<std::shared_ptr<Challenge>(const Args&)> make;
};

// The whole text must be consumed: "12.5" and "1e3" are read, while "12x", " 5", "+5" and an empty
// word throw.
double number(const std::string& text) {
    double v = 0;
    const auto* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, v);
    // "nan" and "inf" read as numbers, but no challenge counts or waits that much.
    if (res.ec != std::errc() || res.ptr != end || !std::isfinite(v))
        throw std::invalid_argument("not a number: " + text);
    return v;
}

// The value decides, not the spelling: "3.0" and "3e0" give 3, "3.5" throws.
int whole(const std::string& text) {
    const double v = number(text);
    // In range before the cast: a cast of 1e300 to int is undefined.
    if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) || v != std::floor(v))
        throw std::invalid_argument("not a whole number: " + text);
    return static_cast<int>(v);
}

// Names are looked up in the registry of GameObject classes, so a class has to be registered there
// before a script can name it.
eng::ClassRef thingClass(const std::string& name) {
    if (const auto* found = eng::ClassRegistry<eng::GameObject>::instance().find(name)) return *found;
    throw std::invalid_argument("no class " + name);
}

// Joins the words from index `from` on with single spaces: {"A", "5", "Hit", "them"} from 2 gives
// "Hit them". When no words are left the result is empty.
std::string words(const Args& a, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < a.size(); ++i) out += (i > from ? " " : "") + a[i];
    return out;
}

// Built on the first call and shared afterwards. The map is ordered by name, which also fixes the
// order of the lines in usage().
const std::map<std::string, Kind>& kinds() {
    static const std::map<std::string, Kind> k = {
        {"ComboChallenge",
         {"PAR", 1, 1, [](const Args& a) { return std::make_shared<ComboChallenge>(number(a[0])); }}},
        {"PressButtonChallenge",
         {"PAR", 1, 1, [](const Args& a) { return std::make_shared<PressButtonChallenge>(whole(a[0])); }}},
        {"LetThemPassChallenge",
         {"PAR CLASS", 2, 2,
          [](const Args& a) {
              return std::make_shared<LetThemPassChallenge>(whole(a[0]), thingClass(a[1]));
          }}},
        {"WhackamoleChallenge",
         {"PAR SECONDS", 2, 2,
          [](const Args& a) {
              // Read once into a local because the par also goes to MoleHoleSet::make.
              const int par = whole(a[0]);
              return std::make_shared<WhackamoleChallenge>(par, number(a[1]), MoleHoleSet::make(par));
          }}},
        {"KillInBurstChallenge",
         {"CLASS PAR [INSTRUCTION...]", 2, SIZE_MAX,
          [](const Args& a) {
              // Here the class comes before the par, the reverse of LetThemPassChallenge. With
              // just two words the instruction is passed on empty.
              return std::make_shared<KillInBurstChallenge>(thingClass(a[0]), whole(a[1]), words(a, 2));
          }}},
        {"DontLetThemHideChallenge",
         {"PAR", 1, 1,
          [](const Args& a) { return std::make_shared<DontLetThemHideChallenge>(whole(a[0])); }}},
        {"DontLiftYourFingerChallenge",
         {"INSTRUCTION...", 0, SIZE_MAX,
          [](const Args& a) { return std::make_shared<DontLiftYourFingerChallenge>(words(a, 0)); }}},
        {"TimeChallenge",
         {"PAR SECONDS", 2, 2,
          [](const Args& a) { return std::make_shared<TimeChallenge>(number(a[0]), number(a[1])); }}},
        {"PointsTimeChallenge",
         {"PAR SECONDS", 2, 2,
          [](const Args& a) { return std::make_shared<PointsTimeChallenge>(whole(a[0]), number(a[1])); }}},
        {"ComboTimeChallenge",
         {"PAR SECONDS", 2, 2,
          [](const Args& a) { return std::make_shared<ComboTimeChallenge>(number(a[0]), number(a[1])); }}},
        {"DontLiftYourFingerTimeChallenge",
         {"SECONDS", 1, 1,
          [](const Args& a) { return std::make_shared<DontLiftYourFingerTimeChallenge>(number(a[0])); }}},
    };
    return k;
}

}  // namespace

// Checks run from name to count to values, so the first mistake found is the one reported:
// TimeChallenge with one word throws "TimeChallenge takes PAR SECONDS". Exceptions from the
// parsers and the challenge constructors pass through unchanged.
std::shared_ptr<Challenge> ChallengeClasses::make(const std::string& className, const Args& args) {
    const auto it = kinds().find(className);
    if (it == kinds().end()) throw std::invalid_argument("no challenge class " + className);
    const auto& kind = it->second;
    if (args.size() < kind.minArgs || args.size() > kind.maxArgs)
        throw std::invalid_argument(className + " takes " + kind.usage);
    return kind.make(args);
}

// A real challenge is constructed and destroyed here, so constructor effects do happen:
// DontLiftYourFingerTimeChallenge, for one, schedules a delayed call and cancels it in its
// destructor.
void ChallengeClasses::check(const std::string& className, const std::vector<std::string>& args) {
    (void)make(className, args);
}

std::vector<std::string> ChallengeClasses::usage() {
    std::vector<std::string> out;
    for (const auto& [name, kind] : kinds()) out.push_back(name + " " + kind.usage);
    return out;
}

}  // namespace game
