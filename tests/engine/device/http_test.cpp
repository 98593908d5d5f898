/*
 * Tests posting form fields: over real HTTP to a loopback server, through a poster that only
 * records, and the encoding by itself. A post returns at once and its callback runs from poll, so
 * tests call waitAll to let the transfers finish and then poll to receive the outcomes. Tests that
 * provoke failures switch the engine's log echo off and on again at their end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/device/CurlFormPoster.hpp"
#include "engine/device/FormFields.hpp"
#include "engine/device/RecordingFormPoster.hpp"
#include "tests/engine/device/LocalHttpServer.hpp"
#include "tests/engine/device/TestSupport.hpp"

namespace {

using devtest::LocalHttpServer;
using eng::CurlFormPoster;
using eng::FormFields;
using eng::HttpReply;

// Loopback replies are quick: the long timeout only keeps a loaded machine from failing; the slow case uses
// 300 ms.
CurlFormPoster::Settings localSettings(long timeoutMs = 5000) {
    CurlFormPoster::Settings s;
    // The loopback server is reached by plain http, which the default settings refuse.
    s.allowHttp = true;
    s.connectTimeoutMs = timeoutMs;
    s.totalTimeoutMs = timeoutMs;
    return s;
}

// The message mixes separators, percent and plus signs, line breaks, multi-byte UTF-8 and control
// characters, so an escaping mistake shows up as a changed field after decoding.
const FormFields kReport = {
    {"message", "Error. 2 messages: 2.\n1- a&b=c 100% + more\n2- é ü 日本 ~*'()!\r\t\x01"},
    {"subject", "BUG REPORT"},
    {"mail", "fromthegame"},
    {"name", "Alice"},
};

// Posts once and runs the main loop's poll until the outcome is delivered.
std::optional<HttpReply> postOnce(CurlFormPoster& poster, const std::string& url, const FormFields& fields) {
    // The callback writes to this local by reference, so the outcome has to be delivered before
    // the function returns.
    std::optional<HttpReply> got;
    poster.post(url, fields, [&](const HttpReply& r) { got = r; });
    EXPECT_EQ(poster.pending(), 1u);
    EXPECT_FALSE(got.has_value());  // never delivered before a poll
    poster.waitAll();
    poster.poll();
    EXPECT_EQ(poster.pending(), 0u);
    return got;
}

TEST(FormPost, EachReplyKindIsDeliveredOnPollWithTheFieldsSentExactly) {
    struct Case {
        LocalHttpServer::Reply reply;
        bool ok;
        std::string body;
        const char* errorPart;
    };
    // The last member is searched for as a part of the error text, and an empty one matches
    // anything. Junk still counts as ok, since the poster judges the transfer and the status, not
    // the content. The 65536 bytes of Huge must fail without handing over a partial body.
    const std::vector<Case> cases = {
        {LocalHttpServer::Reply::One, true, "  1\n", ""},
        {LocalHttpServer::Reply::Zero, true, "0", ""},
        {LocalHttpServer::Reply::Junk, true, "<html>oops</html>", ""},
        {LocalHttpServer::Reply::ServerError, false, "", "500"},
        {LocalHttpServer::Reply::Slow, false, "", "timed out"},
        {LocalHttpServer::Reply::Huge, false, "", "too large"},
    };
    eng::log::setEngineEcho(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reply));
        // A new server for each case keeps the request count at one.
        LocalHttpServer server(c.reply);
        CurlFormPoster poster(localSettings(c.reply == LocalHttpServer::Reply::Slow ? 300 : 5000));
        const auto reply = postOnce(poster, server.url("/contact/sendmailgame.php"), kReport);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->ok, c.ok) << reply->error;
        EXPECT_EQ(reply->body, c.body);
        EXPECT_NE(reply->error.find(c.errorPart), std::string::npos) << reply->error;

        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].path, "/contact/sendmailgame.php");
        EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
        // Compares decoded fields, not raw bytes, so this test does not depend on which characters
        // get escaped.
        EXPECT_EQ(FormFields::decode(requests[0].body), kReport);
    }
    eng::log::setEngineEcho(true);
}

TEST(FormPost, PlainHttpIsRefusedUnlessAllowedAndOtherSchemesAlways) {
    eng::log::setEngineEcho(false);
    LocalHttpServer server(LocalHttpServer::Reply::One);
    CurlFormPoster strict;  // the defaults: https only
    // A refused address is still reported through the callback on poll, not by an exception from
    // post.
    auto reply = postOnce(strict, server.url("/x"), kReport);
    ASSERT_TRUE(reply.has_value());
    EXPECT_FALSE(reply->ok);
    CurlFormPoster lax(localSettings());
    reply = postOnce(lax, "ftp://127.0.0.1/x", kReport);
    ASSERT_TRUE(reply.has_value());
    EXPECT_FALSE(reply->ok);
    // The http post must be refused before any request goes out.
    EXPECT_TRUE(server.requests().empty());
    eng::log::setEngineEcho(true);
}

TEST(FormPost, SeveralPostsInFlightAreEachDeliveredOnce) {
    LocalHttpServer server(LocalHttpServer::Reply::One);
    CurlFormPoster poster(localSettings());
    int delivered = 0;
    for (int i = 0; i < 3; ++i) {
        // Adding the flag counts successful replies only, so a failed one would leave the total
        // below 3.
        poster.post(server.url("/p"), {{"n", std::to_string(i)}},
                    [&](const HttpReply& r) { delivered += r.ok; });
    }
    poster.waitAll();
    poster.poll();
    // A second poll would push the count above 3 if an outcome stayed queued after its delivery.
    poster.poll();
    EXPECT_EQ(delivered, 3);
    EXPECT_EQ(server.requests().size(), 3u);
}

// The game quitting while posts wait on a peer that never answers: they end at once, without callbacks.
TEST(FormPost, ThePostersEndStopsPostsInFlightAtOnce) {
    LocalHttpServer server(LocalHttpServer::Reply::Slow);
    int called = 0;
    // Held by pointer so the test can end the poster at a chosen moment. Its 15 s timeout is far
    // above the 2 s limit below, so waiting it out would be noticed.
    auto poster = std::make_unique<CurlFormPoster>(localSettings(15000));
    for (int i = 0; i < 2; ++i)
        poster->post(server.url("/slow"), kReport, [&](const HttpReply&) { ++called; });
    // Once the peer holds the first request, both transfers are under way.
    for (int i = 0; i < 500 && server.requests().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above gives up after 500 waits of 10 ms, about 5 s. One request is expected, not
    // two, because the server takes one connection at a time and is still holding the first.
    ASSERT_EQ(server.requests().size(), 1u);
    const auto t0 = std::chrono::steady_clock::now();
    poster.reset();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(seconds, 2.0) << "the end waited for the posts' timeout";
    EXPECT_EQ(called, 0);
}

TEST(FormPost, RecordingPosterKeepsEachPostAndAnswersOnPoll) {
    eng::RecordingFormPoster poster;
    std::vector<HttpReply> replies;
    poster.post("https://host/contact/sendmailgame.php", kReport,
                [&](const HttpReply& r) { replies.push_back(r); });
    EXPECT_EQ(poster.pending(), 1u);
    poster.poll();
    // Applies from the second post on; the first has already been answered with the default reply.
    poster.setReply({true, 200, "1", ""});
    poster.post("https://host/b", {{"k", "v"}}, [&](const HttpReply& r) { replies.push_back(r); });
    poster.poll();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_FALSE(replies[0].ok);  // nothing is sent by default
    EXPECT_EQ(replies[1].body, "1");
    ASSERT_EQ(poster.posts().size(), 2u);
    EXPECT_EQ(poster.posts()[0].url, "https://host/contact/sendmailgame.php");
    EXPECT_EQ(poster.posts()[0].fields, kReport);
}

TEST(FormFields, EncodesEveryReservedCharacterAndDecodesBack) {
    const FormFields fields = {{"a&b", "x=y&z"}, {"pct", "100% +1"}, {"utf8", "é日"}, {"empty", ""}};
    const std::string encoded = fields.encode();
    // A blank becomes %20 and not a plus. The é is two UTF-8 bytes, C3 A9, and 日 is three, E6 97
    // A5, each escaped separately.
    EXPECT_EQ(encoded, "a%26b=x%3Dy%26z&pct=100%25%20%2B1&utf8=%C3%A9%E6%97%A5&empty=");
    EXPECT_EQ(FormFields::decode(encoded), fields);

    EXPECT_EQ(FormFields::unescape("a+b%2"), "a b%2");  // '+' is a blank; a cut escape stays as written
    EXPECT_EQ(FormFields::unescape("%zz%41"), "%zzA");  // not hex: kept
    // Only the first equals sign splits a pair, so k gets "v=w". A name without one gets an empty
    // value, and the empty pieces between ampersands are skipped.
    const auto loose = FormFields::decode("flag&k=v=w&&");
    ASSERT_EQ(loose.fields().size(), 2u);
    EXPECT_EQ(*loose.find("flag"), "");
    EXPECT_EQ(*loose.find("k"), "v=w");
}

}  // namespace
