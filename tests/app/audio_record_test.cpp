#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AudioRecord.hpp"
#include "engine/audio/SilentBackend.hpp"
#include "engine/audio/SoundInstance.hpp"
#include "engine/audio/SoundManager.hpp"
#include "game/Platform.hpp"
#include "tests/support/TestSession.hpp"

namespace {

// The dump keeps the newest plays and stops of a long run, oldest first, with the frame each happened in; a
// stop of everything reads "all", and plays or stops that found no voice have no row.
TEST(AudioRecordRows, ALongRunKeepsItsNewestRowsInOrder) {
    eng::SoundManager audio(std::make_unique<eng::SilentBackend>(2));
    game::Platform platform;
    platform.sound = &audio;
    testsupport::TestSession session(std::move(platform));
    ASSERT_TRUE(audio.registerSound("sfx_a", "SFX", eng::SoundSource::ofLength(10)));
    ASSERT_TRUE(audio.registerSound("sfx_b", "SFX", eng::SoundSource::ofLength(10), 1, 2));
    long frame = 0;
    app::AudioRecord record(audio, frame, true);
    const long total = static_cast<long>(app::History::kDefaultLimit) + 7;
    for (frame = 1; frame <= total; ++frame) {
        auto instance = audio.play(frame % 2 ? "sfx_a" : "sfx_b", 0.5, frame % 3 ? 0.25 : -0.25);
        audio.play("sfx_missing");
        if (frame % 5 == 0) instance->stop();
        if (frame % 7 == 0) audio.stopAll();
        audio.stopAll();
    }
    const auto json = record.json();
    const auto& plays = json.find("plays")->items();
    ASSERT_EQ(plays.size(), app::History::kDefaultLimit);
    EXPECT_EQ(plays.front().dump(), R"([8,"sfx_b",0.5,0.25,2])");
    EXPECT_EQ(plays[1].dump(), R"([9,"sfx_a",0.5,-0.25,0])");
    EXPECT_EQ(plays.back().dump(), R"([10007,"sfx_a",0.5,0.25,0])");
    for (std::size_t i = 1; i < plays.size(); ++i)
        ASSERT_EQ(plays[i].items().front(), app::Json(8 + static_cast<long>(i)));

    // Every frame stops everything; every fifth stops its play first.
    const auto& stops = json.find("stops")->items();
    ASSERT_EQ(stops.size(), app::History::kDefaultLimit);
    EXPECT_EQ(stops.back().dump(), R"([10007,"all"])");
    EXPECT_EQ(stops[stops.size() - 4].dump(), R"([10005,"sfx_a"])");
    EXPECT_EQ(stops[stops.size() - 3].dump(), R"([10005,"all"])");
}

}  // namespace
