/*
 * Turns the words of one script line into a ScriptEvent: word 0 is the time, word 1 the verb, and
 * the verb decides how many words follow and what they mean. parse checks the word count before it
 * reads arguments, because the helpers index the words without a bounds check. points and bounded
 * both start from number and narrow what it accepts. Each refusal ends in fail, which throws, so
 * an event is returned only when the whole line is good.
 */
#include "app/LineParser.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

#include "app/ParseReal.hpp"
#include "app/UsageError.hpp"

namespace app {
namespace {

using Verb = ScriptEvent::Verb;
using KeyName = ScriptEvent::KeyName;

// The ground fixture's limits: a few screens of tiles at most, world points within reach of the view.
constexpr double kMaxGroundSide = 64;
constexpr double kMaxGroundPlace = 1e6;
constexpr double kMaxMoles = 10000;
constexpr double kMaxMoleType = 2;

}  // namespace

// The line must have at least one word, since the time is read before any count is checked. Fields
// that the verb does not use keep the defaults of ScriptEvent.
ScriptEvent LineParser::parse() const {
    ScriptEvent e;
    e.line = number_;
    auto time = parseReal(words_[0]);
    if (!time) fail("bad time '" + words_[0] + "'");
    if (*time < 0) fail("negative time '" + words_[0] + "'");
    e.time = *time;
    if (words_.size() < 2) fail("missing verb");
    const std::string& verb = words_[1];
    static const std::map<std::string, Verb> kVerbs = {{"down", Verb::Down},
                                                       {"move", Verb::Move},
                                                       {"up", Verb::Up},
                                                       {"key", Verb::Key},
                                                       {"keydown", Verb::KeyDown},
                                                       {"keyup", Verb::KeyUp},
                                                       {"focus", Verb::Focus},
                                                       {"exit", Verb::Exit},
                                                       {"score", Verb::Score},
                                                       {"damage", Verb::Damage},
                                                       {"win", Verb::Win},
                                                       {"spawn", Verb::Spawn},
                                                       {"challenge", Verb::Challenge},
                                                       {"ground", Verb::Ground}};
    // The match is exact, so "Down" or "DOWN" is an unknown verb.
    const auto it = kVerbs.find(verb);
    if (it == kVerbs.end()) fail("unknown verb '" + verb + "'");
    e.verb = it->second;
    switch (e.verb) {
        case Verb::Down:
        case Verb::Move:
            // Two arguments after the time and the verb make four words, so indexes 2 and 3 exist.
            arity(2);
            e.x = number(2);
            e.y = number(3);
            break;
        case Verb::Key:
        case Verb::KeyDown:
        case Verb::KeyUp: {
            arity(1);
            static const std::map<std::string, KeyName> kKeys = {{"back", KeyName::Back},
                                                                 {"menu", KeyName::Menu},
                                                                 {"escape", KeyName::Escape},
                                                                 {"backspace", KeyName::Backspace},
                                                                 {"space", KeyName::Space}};
            const auto key = kKeys.find(words_[2]);
            if (key == kKeys.end())
                fail("unknown key '" + words_[2] + "' (back, menu, escape, backspace, space)");
            e.key = key->second;
            break;
        }
        case Verb::Focus:
            arity(1);
            if (words_[2] != "lost" && words_[2] != "gained")
                fail("bad focus '" + words_[2] + "' (lost or gained)");
            // The check above lets only two words through, so false here means "lost".
            e.focusGained = words_[2] == "gained";
            break;
        case Verb::Score:
            arity(3);
            e.amount = points(2);
            e.x = number(3);
            e.y = number(4);
            break;
        case Verb::Spawn:
            arity(3);
            e.className = words_[2];
            e.x = number(3);
            e.y = number(4);
            break;
        case Verb::Challenge:
            if (words_.size() < 3) fail("challenge needs a class");
            e.className = words_[2];
            // The words after the class are passed on as text, unparsed and in order: "0 challenge
            // Foo a b" gives the args a and b. With no such words the range is empty.
            e.args.assign(words_.begin() + 3, words_.end());
            break;
        case Verb::Ground:
            // X Y COLS ROWS PIVOTCOL PIVOTROW [MOLES [TYPE...]]
            if (words_.size() < 8) fail("ground takes X Y COLS ROWS PIVOTCOL PIVOTROW [MOLES [TYPE...]]");
            // Eight words are the time, the verb and the six required numbers, at indexes 2 to 7.
            e.x = bounded(2, -kMaxGroundPlace, kMaxGroundPlace, false, "X");
            e.y = bounded(3, -kMaxGroundPlace, kMaxGroundPlace, false, "Y");
            // Tiles are made one by one: a grid past the screen many times over only eats memory.
            e.values.push_back(bounded(4, 1, kMaxGroundSide, true, "COLS"));
            e.values.push_back(bounded(5, 1, kMaxGroundSide, true, "ROWS"));
            e.values.push_back(bounded(6, -kMaxGroundSide, kMaxGroundSide, false, "PIVOTCOL"));
            e.values.push_back(bounded(7, -kMaxGroundSide, kMaxGroundSide, false, "PIVOTROW"));
            // The order in values is fixed: the grid size at 0 and 1, the pivot at 2 and 3, then
            // MOLES at 4 if given and the types from 5 on. "0 ground 0 0 4 3 1 1 2 0 1" gives 4,
            // 3, 1, 1, 2, 0, 1.
            if (words_.size() > 8) e.values.push_back(bounded(8, 0, kMaxMoles, true, "MOLES"));
            for (std::size_t i = 9; i < words_.size(); ++i)
                e.values.push_back(bounded(i, 0, kMaxMoleType, true, "TYPE"));
            break;
        case Verb::Up:
        case Verb::Exit:
        case Verb::Damage:
        case Verb::Win:
            // These verbs take nothing, so a stray word is an error and not ignored.
            arity(0);
            break;
    }
    return e;
}

void LineParser::fail(const std::string& why) const {
    throw UsageError("--input line " + std::to_string(number_) + ": " + why + ": " + std::string(text_));
}

// A double holds each 32-bit integer exactly, so the comparisons lose nothing. "1e3" passes as
// 1000, while "1.5" is refused.
double LineParser::points(std::size_t at) const {
    const double v = number(at);
    if (v != std::floor(v) || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        fail("points must be a whole number in -2147483648..2147483647, not '" + words_[at] + "'");
    return v;
}

// Both ends are allowed. The stream prints the limits without the trailing zeros of
// std::to_string: 65 for COLS gives "COLS must be a whole number in 1..64, not '65'".
double LineParser::bounded(std::size_t at, double low, double high, bool whole, const char* name) const {
    const double v = number(at);
    if (v < low || v > high || (whole && v != std::floor(v))) {
        std::ostringstream range;
        range << (whole ? "a whole number in " : "a number in ") << low << ".." << high;
        fail(std::string(name) + " must be " + range.str() + ", not '" + words_[at] + "'");
    }
    return v;
}

// The time and the verb are not counted. The subtraction is unsigned and would wrap for a line of
// one word, so parse must have found the verb first.
void LineParser::arity(std::size_t n) const {
    const std::size_t got = words_.size() - 2;
    if (got != n)
        fail(words_[1] + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") + ", got " +
             std::to_string(got));
}

// The index must be within the line. The whole word has to be a number: "12px" is refused, not
// read as 12.
double LineParser::number(std::size_t at) const {
    auto v = parseReal(words_[at]);
    if (!v) fail("bad number '" + words_[at] + "'");
    return *v;
}

}  // namespace app
