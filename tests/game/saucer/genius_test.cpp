// The colour-memory game: the tune it plays on its buttons, the player's answer, the electrified buttons.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/Finger.hpp"
#include "game/GlobalSignals.hpp"
#include "game/enemies/pieces/genius/GeniusButton.hpp"
#include "game/enemies/pieces/genius/GeniusMaster.hpp"
#include "game/enemies/pieces/genius/GeniusShockArt.hpp"
#include "tests/game/saucer/SaucerFixture.hpp"

namespace {

using game::GeniusButton;
using game::GeniusMaster;
using State = GeniusMaster::State;

// Plays GeniusMaster's game on eight buttons and checks when its notes sound, how touches are
// judged and when the buttons are electrified. play() is what moves the tune: it updates the
// master by hand, then runs a frame of the state. run() and runFor() advance the state alone, so
// the tune stands still while the buttons' lights and the avatar's freeze run on. The master's
// callbacks fill wins, misses and mayPlay, the last with times from the same clock as noteTimes.
// Answers come through press(), which calls the contact handler directly, or through touchAt(),
// which makes a real contact.
constexpr std::uint32_t COLORS[] = {GeniusButton::COLOR_YELLOW, GeniusButton::COLOR_GREEN,
                                    GeniusButton::COLOR_RED, GeniusButton::COLOR_BLUE};

class Genius : public saucertest::SaucerFixture {
  protected:
    void SetUp() override {
        SaucerFixture::SetUp();
        // The callbacks come in this order: the tune was answered, a wrong colour was pressed, the
        // tune's last note has sounded and the player may answer.
        master = std::make_shared<GeniusMaster>([this] { ++wins; }, [this] { ++misses; },
                                                [this] { mayPlay.push_back(clock); });
        // Two buttons of each colour, in a row across the field, as the ring would hold them.
        for (int i = 0; i < 8; ++i) {
            // Buttons 0 and 4 share the first colour, 1 and 5 the second, and so on, so buttons[0]
            // to buttons[3] hold each colour once.
            auto b = master->generateButton(COLORS[i % 4]);
            b->setPosition(10 + 20 * i, 120);
            buttons.push_back(b);
        }
    }
    /// Frames with the game's update, noting when each note sounds.
    void play(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: at 1/64 s a frame, 0.47 s is 30.08 frames
        // and runs 30.
        const int n = static_cast<int>(seconds / DT + 0.5);
        for (int i = 0; i < n; ++i) {
            // The index rises when a note sounds and falls back for a replay, so a rise alone
            // marks a note. The clock moves before the update, so that the master's callback and
            // noteTimes read the same time for the same frame.
            const int before = master->currentNoteToPlay();
            clock += DT;
            master->update(DT);
            if (master->currentNoteToPlay() > before) noteTimes.push_back(clock);
            run(1);
        }
    }
    /// The player's touch on a free button of the colour, as its contact reports it.
    void press(std::uint32_t color) { master->buttons(color).front()->handleBeginContact(finger()); }
    std::uint32_t note(std::size_t i) const { return master->notesToPlayList()[i].noteColor; }
    // The first colour in COLORS that differs from note i: green if the note is yellow, yellow
    // otherwise. With four colours the loop finds one before it ends.
    std::uint32_t notNote(std::size_t i) const {
        for (auto c : COLORS)
            if (c != note(i)) return c;
        return 0;
    }

    std::shared_ptr<GeniusMaster> master;
    std::vector<std::shared_ptr<GeniusButton>> buttons;
    int wins = 0, misses = 0;
    // Seconds run through play(); frames from run() or runFor() are not counted.
    double clock = 0;
    std::vector<double> mayPlay, noteTimes;
};

TEST_F(Genius, ANewButtonIsDarkReleasedAndElectrifiedAndPowersPassThroughIt) {
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& b = *buttons[i];
        EXPECT_EQ(b.color(), COLORS[i]);
        EXPECT_FALSE(b.pressing());
        EXPECT_EQ(b.currentView(), GeniusButton::VIEW_UNPRESSED);
        // The mask drops the colour constant's top byte, since userColor() holds the lower 24
        // bits.
        EXPECT_EQ(b.userColor(), COLORS[i] & 0xFFFFFF);
        EXPECT_TRUE(b.underShock());
        ASSERT_TRUE(b.shockArt());
        EXPECT_TRUE(b.shockArt()->isOn());
        EXPECT_FALSE(b.shockArt()->isActive()) << "the sparks never touch anything";
        EXPECT_FALSE(buttons[i]->hit(10));
    }
    const std::vector<std::string> sounds = {"sfx_genius_sound_yellow", "sfx_genius_sound_green",
                                             "sfx_genius_sound_red", "sfx_genius_sound_blue"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(buttons[i]->noteSound(), sounds[i]);
}

TEST_F(Genius, ThreeNotesSoundAtOneTwoThreeSecondsAndTheUntouchedTuneComesAgainSixSecondsLater) {
    master->playRandomSong(3);
    EXPECT_EQ(master->state(), State::PlayingNotes);
    ASSERT_EQ(master->notesToPlayList().size(), 3u);
    // Stops between the second note and the third, before the last note frees the buttons.
    play(2.5);
    EXPECT_TRUE(master->buttons(note(0)).front()->underShock()) << "electrified while the tune first plays";
    // Ends at 11.5 s, just past the replay: its first note comes six seconds after the tune's last
    // one, 3 + 6 = 9, and the others at 10 and 11.
    play(9);
    const std::vector<double> expected = {1, 2, 3, 9, 10, 11};
    ASSERT_EQ(noteTimes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(noteTimes[i], expected[i], DT / 2) << i;
    ASSERT_EQ(mayPlay.size(), 2u);
    EXPECT_NEAR(mayPlay[0], 3, DT / 2);
    EXPECT_NEAR(mayPlay[1], 11, DT / 2);
    for (const auto& b : buttons) EXPECT_FALSE(b->underShock()) << "free after the last note";
}

TEST_F(Genius, ANotesButtonsLightTogetherForHalfASecondEachWithItsSound) {
    master->playRandomSong(1);
    const std::string sound = GeniusButton::noteSoundOf(note(0));
    // Ends on the very frame in which the note sounds, so the half second of light is counted from
    // here.
    play(1);
    const auto lit = master->buttons(note(0));
    ASSERT_EQ(lit.size(), 2u);
    for (auto* b : lit) EXPECT_TRUE(b->pressing());
    EXPECT_EQ(lit[0]->currentView(), GeniusButton::VIEW_PRESSED);
    EXPECT_EQ(lit[0]->userColor(), lit[0]->lightColor() & 0xFFFFFF);
    EXPECT_EQ(requests(sound), 2) << "each button sounds";
    play(0.47);
    EXPECT_TRUE(lit[0]->pressing());
    // At 1/64 s a frame this adds 3 frames to the 30 before: 33 frames are about 0.516 s, just
    // past the half second.
    play(0.05);
    for (auto* b : lit) EXPECT_FALSE(b->pressing());
    EXPECT_EQ(lit[0]->userColor(), note(0) & 0xFFFFFF);
}

TEST_F(Genius, TheRightTuneWinsOnceAndLeavesTheButtonsFreeAndATouchDuringAReplayCountsAsTheFirstNote) {
    master->playRandomSong(3);
    play(9.5);  // the replay has begun: its first note sounded at 9 s
    EXPECT_EQ(master->currentNoteToPlay(), 1);
    press(note(0));
    EXPECT_EQ(master->state(), State::Game) << "the replay stops";
    EXPECT_EQ(master->waitingButtonPressCurrent(), 1) << "judged as the first note";
    // Long enough for the replay's notes at 10 and 11 s, had it gone on; the count stays at three
    // notes plus the replay's first.
    play(3);
    EXPECT_EQ(noteTimes.size(), 4u) << "no further note";
    press(note(1));
    EXPECT_EQ(wins, 0);
    press(note(2));
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(misses, 0);
    EXPECT_EQ(master->state(), State::Idle);
    for (const auto& b : buttons) EXPECT_FALSE(b->underShock());
    // Idle: a touch lights and sounds, and reports nothing.
    const int before = requests(GeniusButton::noteSoundOf(note(0)));
    // Lets the lights of the answer go out, so that pressing() below can come only from the new
    // touch.
    runFor(1);
    press(note(0));
    EXPECT_TRUE(master->buttons(note(0)).front()->pressing());
    EXPECT_EQ(requests(GeniusButton::noteSoundOf(note(0))), before + 1);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(misses, 0);
}

TEST_F(Genius, TheNextGameRepeatsTheTuneAndAddsANoteAndAWrongColourOnNoteThreeOfFourMissesOnce) {
    master->playRandomSong(3);
    // A copy, because the next playRandomSong() adds to the master's own list.
    const auto first = master->notesToPlayList();
    play(3.1);
    press(note(0));
    press(note(1));
    press(note(2));
    ASSERT_EQ(wins, 1);
    master->playRandomSong(4);
    ASSERT_EQ(master->notesToPlayList().size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(note(i), first[i].noteColor) << i;
    play(4.1);
    press(note(0));
    press(note(1));
    // The third answer is wrong while a fourth is still due: one wrong colour ends the game at
    // once.
    press(notNote(2));
    EXPECT_EQ(misses, 1);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(master->state(), State::Idle);
    for (const auto& b : buttons) EXPECT_TRUE(b->underShock()) << "electrified again";
    press(note(2));
    EXPECT_EQ(misses, 1) << "idle: nothing more is judged";
}

TEST_F(Genius, AskedForFewerNotesThanTheTuneHoldsTheGamePlaysItsFirstNotesAndAddsNone) {
    master->playRandomSong(4);
    const auto tune = master->notesToPlayList();
    // Called before a note has sounded: the new game takes over with a length of two, while the
    // list keeps its four notes.
    master->playRandomSong(2);
    EXPECT_EQ(master->notesToPlayList().size(), 4u);
    play(2.1);
    EXPECT_EQ(noteTimes.size(), 2u);
    EXPECT_EQ(mayPlay.size(), 1u) << "the second note is its last";
    press(tune[0].noteColor);
    press(tune[1].noteColor);
    EXPECT_EQ(wins, 1);
}

TEST_F(Genius, AnElectrifiedButtonCostsTheAvatarALifeAndNeitherCountsNorStopsTheTune) {
    master->playRandomSong(3);
    play(1.1);
    auto* button = master->buttons(notNote(1)).front();
    ASSERT_TRUE(button->underShock());
    touchAt(button->x(), button->y());
    EXPECT_EQ(finger().life(), 2);
    EXPECT_FALSE(finger().isActive()) << "lifted out";
    EXPECT_EQ(master->state(), State::PlayingNotes) << "the tune goes on";
    EXPECT_EQ(misses, 0);
    // Brings the tune to 3.1 s, past its last note at 3 s, which frees the buttons. The frame run
    // inside touchAt() did not move the tune.
    play(2);
    EXPECT_EQ(noteTimes.size(), 3u);
    // Free now: the real contact of a touch lights the button for 0.5 s, even while the avatar stays.
    auto* right = master->buttons(note(0)).front();
    runFor(2);  // the hit's invincibility and freeze pass
    touchAt(right->x(), right->y());
    EXPECT_TRUE(finger().isActive());
    EXPECT_EQ(master->waitingButtonPressCurrent(), 1);
    EXPECT_TRUE(right->pressing());
    // The light goes out although the master gets no update here: the button counts the half
    // second in the state's own frames.
    runFor(0.55);
    EXPECT_FALSE(right->pressing()) << "half a second, though the avatar still rests on it";
}

TEST_F(Genius, ButtonsAndSparksGoWithTheFieldWhenItIsCleared) {
    state->globalSignals()->clearTheField();
    run(2);
    for (const auto& b : buttons) EXPECT_TRUE(b->killed());
    // The master's lookup by colour leaves out killed buttons, though the fixture's pointers still
    // keep the objects alive.
    EXPECT_TRUE(master->buttons(COLORS[0]).empty());
}

}  // namespace
