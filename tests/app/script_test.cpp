/*
 * Checks the reader of input scripts, in which each line holds a time, a verb and the verb's
 * arguments. Parsing gives a list of events ordered by time, each remembering the line it came
 * from, and that line number is what the tests use to follow events through sorting. Bad text and
 * unreadable files must raise UsageError with a message that begins with --input, and with the
 * line number where a line is to blame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/InputScript.hpp"
#include "app/UsageError.hpp"

namespace {

using app::ScriptEvent;
using Verb = ScriptEvent::Verb;
using Key = ScriptEvent::KeyName;

TEST(InputScript, ParsesEveryVerbSkippingCommentsAndBlankLines) {
    const auto events = app::parseScript(
        "# a run\n"
        "\n"
        "0.51 down 10 20.5\r\n"
        "0.60\tmove -3 1e1   # trailing comment\n"
        "0.70 up\n"
        "1 key back\n"
        "1 keydown menu\n"
        "1 keyup escape\n"
        "1 key backspace\n"
        "1 key space\n"
        "2.0 focus lost\n"
        "2.5 focus gained\n"
        "3 exit\n"
        "4 score 100 80 120\n"
        "4 damage\n"
        "4 win\n"
        "4 spawn Minion 12 -4\n"
        "4 challenge ChallengeTime 30 fast\n"
        "4 challenge ChallengeNone\n"
        "   \t  \n");
    ASSERT_EQ(events.size(), 17u);
    EXPECT_EQ(events[0].verb, Verb::Down);
    EXPECT_EQ(events[0].time, 0.51);
    EXPECT_EQ(events[0].x, 10);
    EXPECT_EQ(events[0].y, 20.5);
    EXPECT_EQ(events[0].line, 3);
    EXPECT_EQ(events[1].verb, Verb::Move);
    // Coordinates may be negative or use an exponent, so 1e1 reads as 10.
    EXPECT_EQ(events[1].x, -3);
    EXPECT_EQ(events[1].y, 10);
    EXPECT_EQ(events[2].verb, Verb::Up);
    const std::vector<std::pair<Verb, Key>> keys = {{Verb::Key, Key::Back},
                                                    {Verb::KeyDown, Key::Menu},
                                                    {Verb::KeyUp, Key::Escape},
                                                    {Verb::Key, Key::Backspace},
                                                    {Verb::Key, Key::Space}};
    // Codes in the order of the keys above; 27, 8 and 32 are the ASCII codes of Escape, Backspace
    // and Space.
    const std::vector<int> codes = {16777238, 16777234, 27, 8, 32};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The five key lines follow down, move and up, hence the offset of 3.
        EXPECT_EQ(events[3 + i].verb, keys[i].first);
        EXPECT_EQ(events[3 + i].key, keys[i].second);
        EXPECT_EQ(events[3 + i].keyCode(), codes[i]);
    }
    EXPECT_EQ(events[8].verb, Verb::Focus);
    EXPECT_FALSE(events[8].focusGained);
    EXPECT_TRUE(events[9].focusGained);
    EXPECT_EQ(events[10].verb, Verb::Exit);
    EXPECT_EQ(events[11].verb, Verb::Score);
    EXPECT_EQ(events[11].amount, 100);
    EXPECT_EQ(events[11].x, 80);
    EXPECT_EQ(events[11].y, 120);
    EXPECT_EQ(events[12].verb, Verb::Damage);
    EXPECT_EQ(events[13].verb, Verb::Win);
    EXPECT_EQ(events[14].verb, Verb::Spawn);
    EXPECT_EQ(events[14].className, "Minion");
    EXPECT_EQ(events[14].y, -4);
    EXPECT_EQ(events[15].verb, Verb::Challenge);
    EXPECT_EQ(events[15].className, "ChallengeTime");
    // What follows a challenge's class name is kept as text, even the 30, and may be missing
    // altogether, as the next event shows.
    EXPECT_EQ(events[15].args, (std::vector<std::string>{"30", "fast"}));
    EXPECT_TRUE(events[16].args.empty());
    EXPECT_EQ(events[16].line, 19);
}

TEST(InputScript, SortsStablyByTime) {
    const auto events = app::parseScript("2 up\n1 down 1 1\n2 exit\n0 win\n1 damage\n");
    std::vector<int> lines;
    for (const auto& e : events) lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<int>{4, 2, 5, 1, 3}));
}

TEST(InputScript, EmptyScriptHasNoEvents) {
    EXPECT_TRUE(app::parseScript("").empty());
    EXPECT_TRUE(app::parseScript("# only\n\n").empty());
}

TEST(InputScript, BadLinesGiveTheirNumberAndText) {
    // Each entry is one whole line that must be refused: first bad times, then unknown verbs,
    // wrong argument counts, bad numbers, and values outside the range a verb takes.
    const std::vector<std::string> bad = {
        "x down 1 2",  // bad time
        "-0.5 up",     // negative time
        "nan up",
        "inf up",
        "0.5",             // no verb
        "0.5 tap 1 2",     // unknown verb
        "0.5 DOWN 1 2",    // verbs are lower case
        "0.5 down 1",      // too few
        "0.5 down 1 2 3",  // too many
        "0.5 down 1 y",    // bad number
        "0.5 move nan 2",
        "0.5 up now",
        "0.5 key enter",
        "0.5 key",
        "0.5 keydown back space",
        "0.5 focus away",
        "0.5 exit 1",
        "0.5 score 100 80",
        "0.5 score many 1 2",
        "0.5 score 1e300 1 2",  // points are 32-bit whole numbers
        "0.5 score 2147483648 1 2",
        "0.5 score -2147483649 1 2",
        "0.5 score 2.5 1 2",
        "0.5 damage 1",
        "0.5 spawn Minion 1",
        "0.5 challenge",
        // The ground's counts become ints and tile sets: whole, a few screens at most.
        "0.5 ground 80 80 1e300 1 0 0",
        "0.5 ground 80 80 1000 1000 0 0",
        "0.5 ground 80 80 0 1 0 0",
        "0.5 ground 80 80 2.5 1 0 0",
        "0.5 ground 80 80 2 1 1e300 0",
        "0.5 ground 1e300 80 2 1 0 0",
        "0.5 ground 80 80 1 1 0 0 2.5",
        "0.5 ground 80 80 1 1 0 0 1e12",
        "0.5 ground 80 80 1 1 0 0 1 7",
    };
    for (const auto& line : bad) {
        SCOPED_TRACE(line);
        // The bad line is placed third, after a comment and a valid event, so the number in the
        // message must count both. The note after it checks that a trailing comment does not hide
        // the error.
        const std::string text = "# header\n0 up\n" + line + "  # note\n1 up\n";
        try {
            app::parseScript(text);
            ADD_FAILURE() << "accepted";
        } catch (const app::UsageError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("--input line 3: ", 0), 0u) << what;
            // The message must also quote the offending line, so that a user can find it without
            // counting.
            EXPECT_NE(what.find(line), std::string::npos) << what;
        }
    }
}

TEST(InputScript, ScoreTakesEveryThirtyTwoBitWholeNumber) {
    const auto events = app::parseScript("0 score 2147483647 1 2\n0 score -2147483648 1 2\n0 score -0 1 2\n");
    ASSERT_EQ(events.size(), 3u);
    // Both ends of the 32-bit range are exact in a double, so comparing for equality is sound. A
    // score of -0 counts as a whole number and equals 0.
    EXPECT_EQ(events[0].amount, 2147483647.0);
    EXPECT_EQ(events[1].amount, -2147483648.0);
    EXPECT_EQ(events[2].amount, 0.0);
}

TEST(InputScript, AnOverlongLineIsNamedByItsNumberWithoutItsText) {
    // Ten mebibytes of digits in a single argument: the message may give the line number but must
    // stay under 200 characters, so the text cannot be quoted as it is for shorter lines.
    const std::string longLine = "0.5 score " + std::string(10 * 1024 * 1024, '1') + " 1 2";
    try {
        app::parseScript("0 up\n" + longLine + "\n");
        ADD_FAILURE() << "accepted";
    } catch (const app::UsageError& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.rfind("--input line 2: too long (", 0), 0u) << what.substr(0, 200);
        EXPECT_LT(what.size(), 200u);
    }
    // The longest line allowed still parses.
    const std::string fits = "0.5 up" + std::string(app::kMaxLineLength - 8, ' ') + "#x";
    ASSERT_EQ(fits.size(), app::kMaxLineLength);
    EXPECT_EQ(app::parseScript(fits).size(), 1u);
}

TEST(InputScript, UnreadableFileNamesTheOption) {
    const auto folder = std::filesystem::temp_directory_path();
    // Two ways to fail: a path that does not exist, and a folder, which exists but holds no text
    // to read. Both must be reported as a usage error without a line number.
    for (const std::string& path : {std::string("/nonexistent/finger/script.txt"), folder.string()}) {
        SCOPED_TRACE(path);
        try {
            app::loadScript(path);
            ADD_FAILURE() << "accepted";
        } catch (const app::UsageError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("--input:", 0), 0u);
        }
    }
}

}  // namespace
