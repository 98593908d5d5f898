/*
 * Feeds short manifest texts to Manifest::parse and inspects the entries, exceptions and rule
 * messages that come back. Failures arrive in two ways: parse throws a std::runtime_error that
 * names the line, while check returns a list of messages for entries that parse but break a rule.
 * The broken rules form a table run through one parameterised test. Numbers that turn into counts
 * are pushed on through SoundSynth::render and count(), and the last test puts the shipped
 * manifest through the same check.
 */
#include "tools/assetgen/Manifest.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tools/assetgen/SoundSynth.hpp"

namespace {

using assetgen::Manifest;

// Ends each message with a newline and gives an empty string for an empty list, so comparing with
// "" both tests for no errors and prints the ones there are.
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += x + "\n";
    return s;
}

TEST(Manifest, ParsesSizesOptionsAndFlags) {
    const Manifest m = Manifest::parse(
        "# comment\n"
        "clip img_a 20x10 frames=3 fps=24 art=blob end   # trailing comment\n"
        "\n"
        "sound sfx_b ms=100 synth=tone loop\n");
    // The comment line and the blank line yield no entries.
    ASSERT_EQ(m.entries().size(), 2u);
    const auto& clip = m.entries()[0];
    EXPECT_EQ(clip.kind, "clip");
    EXPECT_EQ(clip.w, 20);
    EXPECT_EQ(clip.h, 10);
    EXPECT_EQ(clip.count(), 3);
    EXPECT_TRUE(clip.has("end"));
    EXPECT_EQ(clip.line, 2);
    // Frame names are the clip's name plus a four-digit index from 0, so frames=3 ends at 0002.
    EXPECT_EQ(clip.textureNames(), (std::vector<std::string>{"img_a0000", "img_a0001", "img_a0002"}));
    EXPECT_TRUE(m.entries()[1].has("loop"));
    // An entry without a size is accepted by parse and reads as 0; whether its kind needs one is
    // left to check.
    EXPECT_EQ(m.entries()[1].w, 0);
}

TEST(Manifest, MalformedLinesNameTheirLine) {
    // The first line is valid in both texts, so the error must point at the second: an unknown
    // kind, then a clip with no name.
    for (const char* text : {"still img_a 4x4\nwidget img_b\n", "still img_a 4x4\nclip\n"}) {
        try {
            Manifest::parse(text);
            FAIL() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

// Each manifest breaks one rule of the generator; its message must say which.
struct Broken {
    // Also becomes the test's name below, so it must stay unique in the table even after
    // punctuation turns into underscores.
    const char* what;
    const char* manifest;
    // Only a fragment of the expected message, so the rest of the wording may change freely.
    const char* message;
};

class ManifestRules : public testing::TestWithParam<Broken> {};

TEST_P(ManifestRules, BrokenRuleIsReported) {
    const Broken& b = GetParam();
    // The text has to get through parse first; an exception there would fail the case before any
    // rule is tried.
    const auto errors = Manifest::parse(b.manifest).check();
    ASSERT_FALSE(errors.empty()) << b.what;
    // Searches the whole list, so a case may break further rules as long as the expected one is
    // reported.
    EXPECT_NE(joined(errors).find(b.message), std::string::npos) << joined(errors);
}

// The numbers sit just past each limit. A body 20.2 wide does not fit an image 20 wide, and the
// larger side of 88x49 is 88, short of 90. In "frame name taken" the two-frame clip img_a owns
// img_a0000 and img_a0001, so the still of that name clashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestRules,
    testing::Values(
        Broken{"one-frame clip", "clip img_a 4x4 frames=1\n", "at least 2 frames"},
        Broken{"too many frames", "clip img_a 4x4 frames=10 maxframes=9\n", "at most 9 frames"},
        Broken{"too few frames", "clip img_a 4x4 frames=17 minframes=18\n", "at least 18 frames"},
        Broken{"small set", "set img_a 4x4 count=3 mincount=4\n", "at least 4 members"},
        Broken{"duplicate", "still img_a 4x4\nsound img_a ms=100\n", "used twice"},
        Broken{"frame name taken", "clip img_a 4x4 frames=2\nstill img_a0001 4x4\n", "used twice"},
        Broken{"clip prefix begins another name", "clip img_door 4x4 frames=2\nstill img_door_open 4x4\n",
               "also begins img_door_open"},
        Broken{"still prefix without exact", "still img_heart 4x4\nstill img_heart_fill 4x4\n",
               "also begins img_heart_fill"},
        Broken{"set prefix", "set img_bg 4x4 count=2\nstill img_bg_extra 4x4\n", "also begins"},
        Broken{"image smaller than its body",
               "body pe_x bbox=0,0,20.2,10 anchor=5,5\nstill img_x 20x10 body=pe_x\n",
               "does not hold body pe_x"},
        Broken{"anchor outside the image", "body pe_x anchor=30,5\nstill img_x 20x10 body=pe_x\n",
               "anchor of pe_x lies outside"},
        Broken{"views of one body differ in size",
               "body pe_x bbox=0,0,4,4 anchor=2,2\nstill img_a 8x8 body=pe_x\nstill img_b 9x8 body=pe_x\n",
               "one size"},
        Broken{"unknown body", "still img_x 8x8 body=pe_nope\n", "unknown body pe_nope"},
        Broken{"larger side too small", "clip img_crab 88x49 frames=2 minside=90\n", "at least 90 px"},
        Broken{"sound without its prefix", "sound boom ms=100\n", "prefix of its kind"},
        Broken{"sound inside the skipped start", "sound sfx_a ms=20\n", "25 ms"},
        Broken{"image without a size", "still img_a art=dot\n", "needs a size"}),
    [](const testing::TestParamInfo<Broken>& info) {
        // GoogleTest wants letters, digits and underscores in these names: "one-frame clip"
        // becomes one_frame_clip.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(Manifest, RulesAcceptExactStillsAndSoundBodies) {
    const Manifest m = Manifest::parse(
        "body pe_x bbox=-1,0,20,9.2 anchor=5,5\n"
        "still img_heart 4x4 exact\nstill img_heart_fill 4x4\n"
        "clip img_x 20x10 frames=2 body=pe_x\nstill img_x_shadowless 4x4\n");
    // img_x is a clip prefix of img_x_shadowless: exactly the clash the rule exists for.
    const auto errors = m.check();
    // Exactly one error also proves the other entries pass: "exact" lets img_heart stand beside
    // img_heart_fill, which is an error without it, and img_x holds its body.
    ASSERT_EQ(errors.size(), 1u) << joined(errors);
    EXPECT_NE(errors[0].find("img_x_shadowless"), std::string::npos);
}

// Numbers that become whole counts of samples or frames: out of range they name their line, never wrap.
TEST(Manifest, NumbersThatBecomeCountsAreCheckedFirst) {
    // 1e300 fits a double but no whole count, and 1e400 is beyond even a double.
    const std::vector<const char*> bad = {
        "sound sfx_a ms=1e300\n",        "sound sfx_a ms=-5\n",
        "sound sfx_a ms=inf\n",          "sound sfx_a ms=nan\n",
        "clip img_a 4x4 frames=1e300\n", "clip img_a 4x4 frames=2.5\n",
        "set img_a 4x4 count=-1\n",      "sound sfx_a ms=100 step=1e400\n",
    };
    for (const char* text : bad) {
        // The block spans both parsing and use, so either stage may reject the number.
        try {
            const Manifest m = Manifest::parse(text);
            // at() throws std::out_of_range, which is not a runtime_error, so a manifest that came
            // out empty would not pass as a rejection.
            const auto& e = m.entries().at(0);
            if (e.kind == "sound") {
                assetgen::SoundSynth::render(e);
            } else {
                (void)e.count();
            }
            FAIL() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line 1"), std::string::npos) << e.what();
        }
    }
    // A one-shot without a step, and one with a step longer than any sound, hold their note throughout.
    for (const char* text : {"sound sfx_a ms=200\n", "sound sfx_a ms=200 step=1e12\n"}) {
        const auto samples = assetgen::SoundSynth::render(Manifest::parse(text).entries().at(0));
        // 200 ms at 22050 samples a second is 4410, and the huge step leaves that length
        // unchanged.
        EXPECT_EQ(samples.size(), 4410u) << text;
    }
}

TEST(Manifest, ShippedManifestKeepsEveryRule) {
    const Manifest m = Manifest::load(FINGER_SOURCE_DIR "/tools/assetgen/manifest");
    EXPECT_EQ(joined(m.check()), "");
    // Exact totals catch entries lost or added unnoticed; adding one to the manifest means
    // updating its number here.
    EXPECT_EQ(m.ofKind("body").size(), 76u);
    EXPECT_EQ(m.ofKind("clip").size(), 176u);
    EXPECT_EQ(m.ofKind("set").size(), 12u);
    EXPECT_EQ(m.ofKind("builtin").size(), 5u);
    EXPECT_EQ(m.ofKind("sound").size(), 67u);
    EXPECT_EQ(m.ofKind("music").size(), 17u);
    EXPECT_EQ(m.ofKind("particle").size(), 3u);
}

}  // namespace
