/*
 * Exercises the error-report flow through ReportSystem's static interface: messages are logged, an
 * error opens the window, pressing send posts the log as a form, and the poster's reply sets the
 * send label. Most cases run on the fixture's recording view and recording poster, without a
 * network; those on replies and plain HTTP go through a curl poster to a local ReplyServer.
 * Because the system's state is static, SetUp() restarts the session for each fixture test, and
 * tests that loop over cases restart it again per case. The last two tests call ReportWindow's
 * static functions with no session at all.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Random.hpp"
#include "engine/device/CurlFormPoster.hpp"
#include "engine/device/RecordingFormPoster.hpp"
#include "game/ReportSystem.hpp"
#include "tests/game/report/ReplyServer.hpp"
#include "tests/support/TestSession.hpp"

namespace {

using game::ReportSystem;
using game::ReportWindow;

// Records what the overlay was asked to do.
struct RecordingView final : game::ReportWindowView {
    // One entry per call, in order, so a single comparison of the vector checks the sequence and
    // also that no extra call was made.
    std::vector<std::string> calls;
    void open(ReportWindow& w) override { calls.push_back("open " + w.message()); }
    void close(ReportWindow& w) override { calls.push_back("close " + w.message()); }
};

class ReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The restart comes first because it drops what was set before it; the default-poster test
        // below relies on that to be rid of the recording poster.
        session.restart();
        view = std::make_shared<RecordingView>();
        ReportSystem::config(25, view);
        poster = std::make_shared<eng::RecordingFormPoster>();
        ReportSystem::setPoster(poster);
        ReportSystem::setHost("https://makers.example");
        posted.clear();
        // The listener runs during the send itself: the send test reads the copy right after
        // pressSend(), with no poll between.
        ReportSystem::posted().add([this](const ReportSystem::Post& p) { posted.push_back(p); });
    }
    // Null while no window is open, as after pressClose(). A test that keeps the returned pointer
    // can still question a window that has closed.
    static std::shared_ptr<ReportWindow> window() { return ReportSystem::currentWindow(); }

    testsupport::TestSession session;
    /// The reports the system announced as posted.
    std::vector<ReportSystem::Post> posted;
    std::shared_ptr<RecordingView> view;
    std::shared_ptr<eng::RecordingFormPoster> poster;
};

// Asks the window open now, without a null check, so a window must be open. After a second error
// this is the new window's label, not that of the one that sent.
std::string sendLabel() {
    return ReportSystem::currentWindow()->sendLabel();
}

TEST_F(ReportTest, ReportTextCountsTheRunAndNumbersTheKeptMessages) {
    struct Case {
        int logged;
        std::string expected;
    };
    // The last 25 of 31 are m7 to m31, numbered from 1.
    std::string of31 = "Error. N messages: 31.\n";
    // Line i carries message i + 6: the first is "1- m7" and the last "25- m31".
    for (int i = 1; i <= 25; ++i) of31 += std::to_string(i) + "- m" + std::to_string(i + 6) + "\n";
    std::string of25 = "Error. N messages: 25.\n";
    for (int i = 1; i <= 25; ++i) of25 += std::to_string(i) + "- m" + std::to_string(i) + "\n";
    const std::vector<Case> cases = {
        {0, "Error. N messages: 0.\n"},
        {1, "Error. N messages: 1.\n1- m1\n"},
        {2, "Error. N messages: 2.\n1- m1\n2- m2\n"},
        {25, of25},
        {31, of31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        session.restart();
        // No error is raised in this test, so no window opens and no view is needed.
        ReportSystem::config(25, nullptr);
        for (int i = 1; i <= c.logged; ++i) ReportSystem::message("m" + std::to_string(i));
        EXPECT_EQ(ReportSystem::msgCount(), c.logged);
        EXPECT_EQ(ReportSystem::reportText(), c.expected);
    }
    // Reads the log left by the last case, so the case of 31 must stay last: m1 to m6 were dropped
    // and m7 is the oldest kept.
    EXPECT_EQ(ReportSystem::msgs().front(), "m7");
    EXPECT_EQ(ReportSystem::msgs().size(), 25u);
}

TEST_F(ReportTest, ConfigEmptiesTheLogButTheCountGoesOn) {
    ReportSystem::message("a");
    ReportSystem::message("b");
    // The count stands at 2 here and survives, so "c" is the third message of the run, yet it is
    // numbered 1 because the numbers are positions in the kept list.
    ReportSystem::config(2, nullptr);
    ReportSystem::message("c");
    EXPECT_EQ(ReportSystem::reportText(), "Error. N messages: 3.\n1- c\n");
}

TEST_F(ReportTest, TheWindowOpensOnceAndMessagesAreIgnoredWhileItIsOpen) {
    ReportSystem::message("Input setup ok");
    ReportSystem::error("Database setup problem", std::runtime_error("Error: no store"));
    ASSERT_NE(window(), nullptr);
    const auto first = window();
    EXPECT_EQ(first->message(), "Database setup problem") << "the window shows the step's text alone";
    EXPECT_EQ(first->text(),
              "Oh no, we are sorry! The game found an error and we would like to know about it.\n\n"
              " Error: Database setup problem\n\n"
              "Please, send us the full error log so we can fix it!\n\n"
              "We recomend restarting the game, otherwise it might not work properly.");
    // The log entry joins the step's text and the exception's what() with a line break; an error
    // raised without an exception is logged as its text alone.
    EXPECT_EQ(ReportSystem::msgs().back(), "Database setup problem\nError: no store");
    // The error counts as a message too: one message and one error make 2.
    EXPECT_EQ(ReportSystem::msgCount(), 2);

    ReportSystem::message("Game service setup ok");
    ReportSystem::error("Assets loading problem", std::runtime_error("x"));
    ReportSystem::error("Screenshot problem");
    EXPECT_EQ(ReportSystem::msgCount(), 2) << "neither kept nor counted";
    EXPECT_EQ(ReportSystem::msgs().size(), 2u);
    EXPECT_EQ(window(), first) << "no second window";
    EXPECT_EQ(view->calls, (std::vector<std::string>{"open Database setup problem"}));

    // The system lets go of the window here, but the test's own pointer keeps it alive for the
    // checks on its final labels.
    first->pressClose();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(first->closeLabel(), "Closing");
    EXPECT_FALSE(first->sendEnabled());
    EXPECT_FALSE(first->closeEnabled());
    EXPECT_EQ(first->sendLabelAlpha(), 0.5);
    EXPECT_EQ(first->closeLabelAlpha(), 0.5);

    // Collecting again; a later error opens a new window.
    ReportSystem::message("Levels manager setup ok");
    ReportSystem::error("Screenshot problem");
    // 2 from before, plus one message and one error; the three calls made while the window was
    // open left no trace.
    EXPECT_EQ(ReportSystem::msgCount(), 4);
    ASSERT_NE(window(), nullptr);
    EXPECT_NE(window(), first);
    EXPECT_EQ(ReportSystem::msgs().back(), "Screenshot problem");
    EXPECT_EQ(view->calls,
              (std::vector<std::string>{"open Database setup problem", "close Database setup problem",
                                        "open Screenshot problem"}));
}

TEST_F(ReportTest, SendPostsTheFourFieldsOnceAndKeepsTheLog) {
    ReportSystem::message("Input setup ok");
    ReportSystem::error("Database setup problem", std::runtime_error("why"));
    // Seeding right before the send makes the name depend on the first draw, which a separate
    // Random(7) repeats below: under 0.5 is Alice, otherwise Bob.
    eng::seedRandom(7);
    const bool alice = eng::Random(7).next01() < 0.5;
    window()->pressSend();
    EXPECT_EQ(sendLabel(), "Sending");
    EXPECT_EQ(window()->sendLabelAlpha(), 0.5);
    EXPECT_FALSE(window()->sendEnabled());
    ASSERT_EQ(poster->posts().size(), 1u);
    EXPECT_EQ(poster->posts()[0].url, "https://makers.example/contact/sendmailgame.php");
    // The second entry spans two lines because its exception text follows after a break; the
    // numbers count entries, not lines.
    EXPECT_EQ(poster->posts()[0].fields,
              (eng::FormFields{
                  {"message", "Error. N messages: 2.\n1- Input setup ok\n2- Database setup problem\nwhy\n"},
                  {"subject", "BUG REPORT"},
                  {"mail", "fromthegame"},
                  {"name", alice ? "Alice" : "Bob"}}));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].path, "/contact/sendmailgame.php");
    EXPECT_EQ(posted[0].fields, poster->posts()[0].fields);
    EXPECT_EQ(ReportSystem::msgs().size(), 2u) << "sending does not empty the log";
    EXPECT_TRUE(ReportSystem::requestMade());

    // A second window in the same run reads "Sending" for good and posts nothing.
    poster->setReply({true, 200, "1", ""});
    // The reply was set after the post was made and reaches the window only at this poll, which
    // turns "Sending" into "Sent".
    poster->poll();
    EXPECT_EQ(sendLabel(), "Sent");
    window()->pressClose();
    ReportSystem::error("Screenshot problem");
    // The run's one request has been made, so the press changes the label but adds no post, and
    // the poll after it has no reply to bring.
    window()->pressSend();
    poster->poll();
    EXPECT_EQ(sendLabel(), "Sending");
    EXPECT_EQ(poster->posts().size(), 1u);
}

class SenderName : public ReportTest, public ::testing::WithParamInterface<std::string> {};

// Each name on a run of its own, seeded so that the random source's draw picks it.
TEST_P(SenderName, IsAliceOrBobByTheRandomSource) {
    const std::string& name = GetParam();
    // Looks for the smallest seed from 1 whose first draw gives the name. The assertion is the
    // loop's body, so a search that passes 40 fails the test instead of running on.
    std::uint64_t seed = 1;
    while ((eng::Random(seed).next01() < 0.5 ? "Alice" : "Bob") != name) ASSERT_LE(++seed, 40u);
    ReportSystem::error("Screenshot problem");
    // Seeded after error() and right before the send, so that the draw taken by the send is the
    // one the search tried.
    eng::seedRandom(seed);
    window()->pressSend();
    ASSERT_EQ(poster->posts().size(), 1u);
    EXPECT_EQ(*poster->posts()[0].fields.find("name"), name) << seed;
}

// The lambda names each instance after its parameter, so a value added here must be unique and
// made of letters, digits or underscores for gtest to accept it.
INSTANTIATE_TEST_SUITE_P(Names, SenderName, ::testing::Values("Alice", "Bob"),
                         [](const auto& info) { return info.param; });

TEST_F(ReportTest, WithoutAHostSendingFailsAsAFailedTransferDoes) {
    ReportSystem::setHost("");
    ReportSystem::error("Screenshot problem");
    window()->pressSend();
    ReportSystem::update();
    EXPECT_EQ(sendLabel(), "Sending");
    // The request counts as made although neither the poster nor the listener saw a post, so the
    // label stays at "Sending" as it does for the 500 reply below.
    EXPECT_TRUE(ReportSystem::requestMade());
    EXPECT_TRUE(poster->posts().empty());
    EXPECT_TRUE(posted.empty());
}

TEST_F(ReportTest, AReplyAfterTheWindowClosedChangesNothing) {
    poster->setReply({true, 200, "1", ""});
    ReportSystem::error("Screenshot problem");
    const auto sender = window();
    sender->pressSend();
    sender->pressClose();
    ReportSystem::error("Assets loading problem");
    // The reply arrives only now, when its sender is closed and another window is open; neither
    // label may change.
    ReportSystem::update();
    EXPECT_EQ(sender->sendLabel(), "Sending");
    EXPECT_EQ(sendLabel(), "Send") << "the new window is not the one that sent";
}

TEST_F(ReportTest, RepliesFromALocalServerReadAsSentOnlyForAPositiveNumber) {
    struct Case {
        std::string status;
        std::string body;
        const char* label;
    };
    // Blanks are skipped and the leading number is read, so "\t\n 7 thanks" gives 7. The
    // twenty-digit bodies exceed 64 bits and are still judged by their sign. A reply that is no
    // positive number reads as "Error", while a failed transfer leaves the label alone.
    const std::vector<Case> cases = {
        {"200 OK", "1", "Sent"},
        {"200 OK", "0", "Error"},
        {"200 OK", " 42", "Sent"},
        {"200 OK", "\t\n 7 thanks", "Sent"},
        {"200 OK", "<html>oops</html>", "Error"},
        {"200 OK", "", "Error"},
        {"200 OK", "-3", "Error"},
        {"200 OK", "99999999999999999999", "Sent"},
        {"200 OK", "-99999999999999999999", "Error"},
        {"500 Internal Server Error", "1", "Sending"},  // a failed transfer: no reply at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status + " " + c.body);
        // A server of its own for each case keeps requests() down to that case's single post.
        reporttest::ReplyServer server(c.status, c.body);
        session.restart();
        eng::CurlFormPoster::Settings settings;
        // The local server speaks plain HTTP, which the poster refuses unless this is set.
        settings.allowHttp = true;
        auto curl = std::make_shared<eng::CurlFormPoster>(settings);
        ReportSystem::setPoster(curl);
        ReportSystem::setHost(server.host(), true);
        ReportSystem::message("Input setup ok");
        ReportSystem::error("Database setup problem");
        window()->pressSend();
        // The label is read only after the transfer has finished and update() has run, so the
        // outcome does not depend on timing.
        curl->waitAll();
        ReportSystem::update();
        EXPECT_EQ(sendLabel(), c.label);
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].path, "/contact/sendmailgame.php");
        EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
        // Decoding the body first keeps the checks free of how the form encoding escapes blanks
        // and line breaks.
        const auto fields = eng::FormFields::decode(requests[0].body);
        ASSERT_NE(fields.find("message"), nullptr);
        EXPECT_EQ(*fields.find("message"),
                  "Error. N messages: 2.\n1- Input setup ok\n2- Database setup problem\n");
        // The name is not checked, since this test does not seed the random source and either name
        // may come.
        EXPECT_EQ(*fields.find("subject"), "BUG REPORT");
        EXPECT_EQ(*fields.find("mail"), "fromthegame");
    }
}

TEST_F(ReportTest, TheDefaultPosterRefusesPlainHttpUnlessTheSettingAllowsIt) {
    for (const bool allowHttp : {false, true}) {
        SCOPED_TRACE(allowHttp);
        reporttest::ReplyServer server("200 OK", "1");
        // The restart drops the fixture's recording poster and none is set after it, so the send
        // falls to the default one, which takes its setting from setHost().
        session.restart();
        ReportSystem::setHost(server.host(), allowHttp);
        ReportSystem::error("Screenshot problem");
        window()->pressSend();
        const auto curl = std::dynamic_pointer_cast<eng::CurlFormPoster>(ReportSystem::poster());
        ASSERT_NE(curl, nullptr);
        EXPECT_EQ(curl->settings().allowHttp, allowHttp);
        curl->waitAll();
        ReportSystem::update();
        // The server runs in both cases, so 0 requests shows that the refusal happened before
        // anything was sent. The label then stays as after a failed transfer.
        EXPECT_EQ(server.requests().size(), allowHttp ? 1u : 0u);
        EXPECT_EQ(sendLabel(), allowHttp ? "Sent" : "Sending");
    }
}

TEST(ReportWindowTest, PositiveRepliesAreBaseTenAfterLeadingBlanks) {
    // Reading stops at the first character that is not a digit: "0x1A" reads as 0 and "1e3" as 1.
    // A sign must touch the digits, so "+7" counts and "- 5" does not, and without digits the
    // reply is not positive.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"1", true},     {"  1\n", true}, {"+7", true},    {"0001", true},
        {"12abc", true}, {"0", false},    {"000", false},  {"-5", false},
        {"", false},     {"   ", false},  {"abc1", false}, {"0x1A", false},
        {"+", false},    {"- 5", false},  {"1e3", true},   {"99999999999999999999999999", true},
    };
    for (const auto& [reply, positive] : cases)
        EXPECT_EQ(ReportWindow::isPositiveReply(reply), positive) << reply;
}

TEST(ReportWindowTest, LayoutIsASquareCentredOnTheStageWithButtonsInsideItsMargins) {
    const auto l = ReportWindow::layout(1000, 2000);
    // The side is 0.9 of the stage's width of 1000. Centring gives x = (1000 - 900) / 2 = 50 and y
    // = (2000 - 900) / 2 = 550.
    EXPECT_DOUBLE_EQ(l.window.w, 900);
    EXPECT_DOUBLE_EQ(l.window.h, 900);
    EXPECT_DOUBLE_EQ(l.window.x, 50);
    EXPECT_DOUBLE_EQ(l.window.y, 550);
    EXPECT_DOUBLE_EQ(l.margin, 45);
    EXPECT_DOUBLE_EQ(l.text.h, 630);
    EXPECT_DOUBLE_EQ(l.textSize, 50);
    // Buttons below the text with a margin between, beside each other with a margin between, one margin from
    // the window's left, right and bottom edges.
    EXPECT_DOUBLE_EQ(l.send.y, l.text.y + l.text.h + l.margin);
    EXPECT_DOUBLE_EQ(l.send.x, l.window.x + l.margin);
    // With three margins of 45 taken from the 900, the two buttons share 765 of width.
    EXPECT_DOUBLE_EQ(l.close.x - (l.send.x + l.send.w), l.margin);
    EXPECT_DOUBLE_EQ(l.close.x + l.close.w, l.window.x + l.window.w - l.margin);
    EXPECT_DOUBLE_EQ(l.send.y + l.send.h, l.window.y + l.window.h - l.margin);
    EXPECT_DOUBLE_EQ(l.labelSize, 0.4 * l.send.h);
    EXPECT_DOUBLE_EQ(l.border, 15);
}

}  // namespace
