/*
 * Drives a started game state frame by frame and checks what one frame does to the shake, the
 * slow-down, the camera, particle layers, the piece search, added objects and the scenery. SetUp
 * starts the level and runs one frame, so every test begins after a first update. A test then
 * changes something on the state or through FingerState's static calls, advances with run and
 * reads the result back. A frame lasts DT, 1/64 s, which doubles hold exactly, so times can be
 * counted in frames and compared without a tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/display/Sprite.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "game/CameraDirector.hpp"
#include "game/ScreenFade.hpp"
#include "game/background/Background.hpp"
#include "game/background/Foreground.hpp"
#include "game/background/Theme.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "tests/game/state/StateFixture.hpp"

namespace {

using game::FingerState;

class FrameTest : public statetest::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        start();
        run(1);
    }
};

// The forces add up (2 + 3 = 5) while the longer of the two times wins (1 s, not 1.5 s). After 32
// frames half the time is left, so the force is about 5 * 0.5 = 2.5, and the display's offset
// stays within that force plus a small margin.
TEST_F(FrameTest, TwoShakesAddTheirForcesAndKeepTheLongerTime) {
    FingerState::shakeScreen(2, 1);
    FingerState::shakeScreen(3, 0.5);
    EXPECT_EQ(state->shakeForce(), 5);
    EXPECT_EQ(state->shakeTime(), 1);
    run(32);
    EXPECT_NEAR(state->shakeForce(), 2.5, 0.06);  // falling linearly to 0 at the end
    EXPECT_DOUBLE_EQ(state->shakeTime(), 0.5);
    const auto& d = state->display();
    EXPECT_LE(std::abs(d.x()), 2.6);
    EXPECT_LE(std::abs(d.y()), 2.6);
    run(32);
    EXPECT_NEAR(state->shakeForce(), 0, 1e-9);
    // The force has only come within rounding of 0 when the time is up; this extra frame makes it
    // exactly 0 and puts the display back at its origin.
    run(1);
    EXPECT_EQ(state->shakeForce(), 0);
    EXPECT_EQ(d.x(), 0);
    EXPECT_EQ(d.y(), 0);
}

// The boss delay counts real frames, not slowed ones: 1 + 62 + 1 = 64 frames use up its 1 s, where
// slowed time would need ten times as many. The 16 frozen frames come on top, so the show lasts 80
// frames in all.
TEST_F(FrameTest, BossShowSlowsTheGameForItsRealDurationAndAFreezeLengthensIt) {
    state->startBossShow("BOSS", "the big one", 1);
    EXPECT_EQ(state->slowDown(), 0.1);
    EXPECT_EQ(hudEvents("HudVfxBossName"), (std::vector<std::string>{"BOSS"}));
    run(1);
    EXPECT_EQ(game::CustomRenderer::instance().slowDown(), 0.1);  // copied to the game clock
    FingerState::freezeScreen(0.25);
    run(16);  // frozen: the boss delay stands still
    EXPECT_DOUBLE_EQ(state->bossDelay(), 1 - DT);
    run(62);
    EXPECT_EQ(state->slowDown(), 0.1);
    run(1);
    EXPECT_EQ(state->slowDown(), 1);
    // The state's own value is back at 1 already, but the renderer takes it over in the next
    // frame.
    run(1);
    EXPECT_EQ(game::CustomRenderer::instance().slowDown(), 1);
}

// The 1 s fade shows which time the objects get: after 64 frames it is fully clear, while at a
// tenth of the speed its alpha would still be 0.9. The slow-down itself stays at 0.1 past the
// second that would otherwise have ended it.
TEST_F(FrameTest, AWinDuringTheBossShowKeepsTheSlowDownWhileObjectsRunAtNormalSpeed) {
    state->startBossShow("BOSS", "", 1);
    state->beginWin();
    FingerState::screenFadeOut(1, 0);
    run(64);
    EXPECT_EQ(state->slowDown(), 0.1);
    EXPECT_EQ(state->screenFade()->alpha(), 0);  // objects took the real time
}

// The velocity is in pixels per second, so 64 frames at half speed move the camera by -64 * 0.5 =
// -32, even though the game is over.
TEST_F(FrameTest, TheLevelAndTheCameraTakeTheSlowedTimeInEveryMode) {
    state->cameraDirector().changeVelocityY(-64);
    state->setSlowDown(0.5);
    state->beginGameOver();
    const double y = state->cameraDirector().y();
    run(64);
    EXPECT_DOUBLE_EQ(state->cameraDirector().y(), y - 32);
}

TEST_F(FrameTest, CameraPositionFollowsTheDirectorAfterEachFrame) {
    state->cameraDirector().setY(-100);
    EXPECT_EQ(FingerState::getCameraPosition().y, 0);  // not recomputed before the next camera step
    run(1);
    const auto& pos = FingerState::getCameraPosition();
    EXPECT_EQ(pos.x, 0);
    EXPECT_EQ(pos.y, -100);
    // Since every call returns the same vector, a caller that keeps the reference sees it change
    // with later frames and must copy it to remember a position.
    EXPECT_EQ(&pos, &FingerState::getCameraPosition());  // one shared vector
    // The world layer moves opposite to the camera, which keeps the camera's position at the
    // screen's origin.
    EXPECT_EQ(state->worldLayer().y(), 100);
}

// With the camera at 0,0 the view spans 0 to 160 across and 0 to 240 down, edges included. The
// third argument widens it on every side: with 10, y = 250 is still inside and x = -10.5 is not.
// With the camera at -100 the view covers y from -100 to 140.
TEST_F(FrameTest, IsInCameraCountsTheBorderAsInside) {
    EXPECT_TRUE(state->isInCamera(0, 0));
    EXPECT_TRUE(state->isInCamera(160, 240));
    EXPECT_FALSE(state->isInCamera(160.001, 10));
    EXPECT_TRUE(state->isInCamera(-10, 250, 10));
    EXPECT_FALSE(state->isInCamera(-10.5, 100, 10));
    state->cameraDirector().setY(-100);
    run(1);
    EXPECT_TRUE(state->isInCamera(10, -100));
    EXPECT_TRUE(state->isInCamera(10, 60));
    // A vertical factor of 2 turns the camera's -100 into -200, so the view ends at y = 40 and 60
    // falls below it.
    EXPECT_FALSE(state->isInCamera(10, 60, 0, 1, 2));  // parallax scales the camera position
}

TEST_F(FrameTest, ParticleSystemsGoToTheLayerThatCoversTheirGroup) {
    struct Case {
        unsigned group;
        int layer;
    };
    // The groups are picked around the edges between layers: 3 still belongs to layer 0 and 4 to
    // layer 1, 9 to layer 2 and 10 to layer 3. Group 13 has no layer, which the case marks with
    // -1; its system stays without a parent.
    for (const Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{6, 1}, Case{9, 2}, Case{10, 3}, Case{12, 3},
                         Case{13, -1}}) {
        auto ps = std::make_shared<eng::ParticleSystem>(eng::ParticleConfig{}, nullptr);
        state->addParticleSystem(ps, c.group);
        if (c.layer < 0) {
            EXPECT_EQ(ps->parent(), nullptr) << c.group;
            continue;
        }
        EXPECT_EQ(ps->parent(), state->particleLayer(static_cast<unsigned>(c.layer))) << c.group;
        state->removeParticleSystem(ps, c.group);
        EXPECT_EQ(ps->parent(), nullptr) << c.group;
    }
}

// From (60, 50) both a and b are 10 px away, and the tie goes to a. Once a is killed the search
// passes over it at once, without a frame in between, and finds b.
TEST_F(FrameTest, NearestPieceKeepsTheFirstOfEquallyNearOnes) {
    auto a = game::Thing::create<game::Piece>();
    auto b = game::Thing::create<game::Piece>();
    auto c = game::Thing::create<game::Piece>();
    a->setPosition(50, 50);
    b->setPosition(70, 50);
    c->setPosition(100, 100);
    for (auto* p : {a.get(), b.get(), c.get()}) p->enableCollisions();
    EXPECT_EQ(state->searchNearestPiece(60, 50), a.get());
    EXPECT_EQ(state->searchNearestPiece(95, 95), c.get());
    a->kill();
    EXPECT_EQ(state->searchNearestPiece(60, 50), b.get());
}

TEST_F(FrameTest, ObjectsAddedInTheWindowAreUpdatedAndFiledByTheirGroup) {
    struct Mover : eng::GameObject {
        Mover() {
            setView(std::make_shared<eng::Sprite>());
            // The group is set in the constructor because add reads it to choose the layer for the
            // view.
            setGroup(7);
        }
        void update(double dt) override { setX(x() + dt * 64); }
    };
    auto m = std::make_shared<Mover>();
    EXPECT_EQ(state->add(m), m);
    EXPECT_EQ(m->view()->parent(), &state->layer(7));
    // Each frame adds 64 * 1/64 = 1 to x, so exactly 64 shows that no frame was missed, not even
    // the first after the add.
    run(64);
    EXPECT_EQ(m->x(), 64);
    EXPECT_EQ(m->view()->x(), 64);  // the view follows its object
}

TEST_F(FrameTest, ScenerySharesTheLevelsThemeAndChangesWithAFlash) {
    ASSERT_TRUE(state->bg() && state->fg());
    EXPECT_EQ(state->bg()->generator, state->level()->theme);
    EXPECT_EQ(state->fg()->generator, state->level()->theme);
    EXPECT_EQ(state->bg()->view()->parent(), &state->layer(0));
    auto forest = std::make_shared<game::Theme>();
    state->changeTheme(forest);
    EXPECT_EQ(state->bg()->generator, forest);
    // Copied before the second theme change, so that the strips shown afterwards can be looked up
    // among the old ones.
    const auto strips = state->bg()->images();
    ASSERT_FALSE(strips.empty());
    auto beach = std::make_shared<game::Theme>();
    state->changeThemeFlash(beach, 0x123456);
    EXPECT_EQ(state->fg()->generator, beach);
    for (const auto& strip : state->bg()->images())
        EXPECT_EQ(std::count(strips.begin(), strips.end(), strip), 0) << "flushed and refilled";
    // Two theme changes but one flash: changeTheme shows none.
    ASSERT_EQ(shown.flashes.size(), 1u);
    EXPECT_EQ(shown.flashes[0].color, 0x123456u);
    EXPECT_EQ(shown.flashes[0].seconds, 0.75);
}

}  // namespace
