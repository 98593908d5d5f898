/*
 * Builds particle systems from small XML configurations, starts them, steps time by fixed frames
 * and checks what can be read back: particle counts, positions, recorded quads and complete
 * events. A system emits nothing until start is called, and time passes for it solely through
 * advanceTime, called directly or by a Clock. Expected counts are worked out as rate times
 * emission time, with the first birth at time zero. Most tests reseed the shared random generator
 * through a fixture; the determinism test seeds it itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "engine/anim/Clock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/display/Texture.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "tests/engine/particles/Configs.hpp"
#include "tests/engine/particles/RecordingRenderer.hpp"

using namespace eng;

namespace {

std::shared_ptr<ParticleSystem> make(const std::string& xml, std::shared_ptr<Texture> texture = nullptr) {
    return std::make_shared<ParticleSystem>(ParticleConfig::parse(xml), std::move(texture));
}

// Rounds the step count because a quotient can fall just below a whole number: 0.3 / 0.1 is
// 2.9999999999999996 in doubles, which a plain cast would turn into 2 steps instead of 3. The time
// simulated is therefore a whole number of dt, not exactly the seconds asked for.
void run(ParticleSystem& ps, double seconds, double dt) {
    const int steps = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < steps; ++i) ps.advanceTime(dt);
}

std::vector<Point> positions(const ParticleSystem& ps) {
    std::vector<Point> out;
    for (std::size_t i = 0; i < ps.numParticles(); ++i) out.push_back(ps.particlePosition(i));
    return out;
}

// std::to_string writes six fixed decimals, so 10 becomes 10.000000 and a rate below one millionth
// would be written as zero.
std::string rate(double perSecond) {
    return "<emissionRate value=\"" + std::to_string(perSecond) + "\"/>";
}

// SetUp runs before each test, so a test draws the same random numbers whether it runs alone or
// after others.
class Seeded : public ::testing::Test {
  protected:
    void SetUp() override { seedRandom(1234); }
};

}  // namespace

TEST_F(Seeded, NewSystemIsNeitherStartedNorPlaced) {
    auto ps = make(ptest::kFingerMove);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->capacity(), 40u);
    // A full second of frames without start must give no births, so time alone does not begin the
    // emission.
    run(*ps, 1, 1.0 / 60);
    EXPECT_EQ(ps->numParticles(), 0u);
    EXPECT_EQ(ps->parent(), nullptr);
    EXPECT_DOUBLE_EQ(ps->emitterX(), 0);
    EXPECT_DOUBLE_EQ(ps->emitterY(), 0);
}

TEST_F(Seeded, EmitsTheConfiguredCountPerSecond) {
    struct Case {
        double rate, dt;
    };
    // The pairs mix frames that owe many births with frames that owe less than one: 500 a second
    // at 0.5 s owes 250 per frame, while 3 a second at 1/120 s owes one every 40 frames.
    const Case cases[] = {{10, 1.0 / 60}, {60, 1.0 / 60}, {100, 1.0 / 30}, {380, 1.0 / 60},
                          {25, 0.1},      {7, 0.25},      {500, 0.5},      {3, 1.0 / 120}};
    for (const Case& c : cases) {
        // A life of 100 s and room for 2000 keep deaths and the capacity out of the count; the
        // largest total here is 2 × 500 + 1 = 1001.
        auto ps = make(ptest::still(100, 2000, rate(c.rate)));
        ps->start();
        EXPECT_TRUE(ps->isEmitting());
        run(*ps, 1, c.dt);
        // With births at 0, 0.1, 0.2 s and so on, a rate of 10 gives 10 in the first second. One
        // more is allowed because the birth due exactly at the end may fall on either side of it
        // through rounding.
        EXPECT_GE(ps->numParticles(), c.rate) << c.rate << "/s at dt " << c.dt;
        EXPECT_LE(ps->numParticles(), c.rate + 1) << c.rate << "/s at dt " << c.dt;
        run(*ps, 1, c.dt);
        // The second run checks that fractions of a birth carry over between frames; an error
        // repeated in each frame would show up as drift here.
        EXPECT_GE(ps->numParticles(), 2 * c.rate) << c.rate << "/s at dt " << c.dt;
        EXPECT_LE(ps->numParticles(), 2 * c.rate + 1) << c.rate << "/s at dt " << c.dt;
    }
}

TEST_F(Seeded, DefaultRateKeepsTheMaximumAliveAndNeverExceedsIt) {
    auto ps = make(ptest::still(0.5, 30));
    // Without a configured rate it is the maximum divided by the lifespan: 30 / 0.5 s = 60 a
    // second.
    EXPECT_DOUBLE_EQ(ps->emissionRate(), 60);
    ps->start();
    std::size_t most = 0;
    // 180 frames are 3 s, or six lifespans, so births have to take over the places of dead
    // particles many times.
    for (int i = 0; i < 180; ++i) {
        ps->advanceTime(1.0 / 60);
        most = std::max(most, ps->numParticles());
        EXPECT_LE(ps->numParticles(), ps->capacity());
    }
    // One short of the maximum is accepted, since a death and the birth that replaces it can fall
    // into different frames.
    EXPECT_GE(most, 29u);
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(Seeded, ParticlesDieAfterTheirLifespan) {
    auto ps = make(ptest::still(0.5, 100, rate(1000)));
    int completes = 0;
    ps->complete().add([&] { ++completes; });
    ps->start(0.01);  // ten particles born within the first 0.01 s
    // At 0.48 s the oldest particle is still younger than its 0.5 s life. Emission ended long
    // before, so this also shows that complete waits for the particles and not just for the
    // emission.
    run(*ps, 0.48, 0.01);
    EXPECT_EQ(ps->numParticles(), 10u);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(completes, 0);
    // Time now reaches 0.51 s. The ten births came 0.001 s apart, the last at 0.009 s, so that one
    // ends at 0.509 s.
    run(*ps, 0.03, 0.01);
    EXPECT_EQ(ps->numParticles(), 0u);
    EXPECT_EQ(completes, 1);
    run(*ps, 1, 0.01);
    EXPECT_EQ(completes, 1) << "complete fires once per start";
}

TEST_F(Seeded, LifespanVarianceBoundsEveryLife) {
    // The variance applies to both sides of the mean, so lives range from 0.5 s to 1.5 s.
    auto ps = make(ptest::still(1, 400, "<particleLifespanVariance value=\"0.5\"/>" + rate(400)));
    EXPECT_DOUBLE_EQ(ps->lifespan(), 1);
    EXPECT_DOUBLE_EQ(ps->lifespanVariance(), 0.5);
    // 400 a second for 0.5 s makes 200 births, half of the capacity, so none is lost for want of
    // room.
    ps->start(0.5);
    run(*ps, 0.5, 0.01);
    const std::size_t born = ps->numParticles();
    EXPECT_EQ(born, 200u) << "no life is shorter than 0.5 s";
    // At 1 s the ages lie between 0.5 s and 1 s, so the short lives have ended while the long ones
    // go on.
    run(*ps, 0.5, 0.01);
    EXPECT_LT(ps->numParticles(), born) << "some lives are shorter than the mean";
    EXPECT_GT(ps->numParticles(), 0u);
    run(*ps, 1.01, 0.01);  // the last was born before 0.5 s and lives at most 1.5 s
    EXPECT_EQ(ps->numParticles(), 0u);
}

TEST_F(Seeded, PuffThenComplete) {
    struct Case {
        double dt;
    };
    // The puff does not grow with the frame time: only the emission window emits.
    for (const Case c : {Case{1.0 / 60}, Case{1.0 / 30}, Case{0.1}}) {
        // No rate is given, so it follows from the maximum and the life: 380 / 0.3 s, about 1267 a
        // second.
        auto ps = make(ptest::still(0.3, 380));
        int completes = 0;
        ps->complete().add([&] { ++completes; });
        ps->start(0.01);
        // Even the shortest frame, 1/60 s, is longer than the 0.01 s window, so emission begins
        // and ends inside this single update.
        ps->advanceTime(c.dt);
        EXPECT_FALSE(ps->isEmitting());
        EXPECT_GE(ps->numParticles(), 12u) << c.dt;  // 380 / 0.3 s for 0.01 s = 12.7
        EXPECT_LE(ps->numParticles(), 13u) << c.dt;
        // The last birth comes before 0.01 s and lives 0.3 s. With the frame already taken, the
        // clock passes 0.31 s for each of the three frame times.
        run(*ps, 0.3, c.dt);
        EXPECT_EQ(ps->numParticles(), 0u) << c.dt;
        EXPECT_EQ(completes, 1) << c.dt;
        // Starting again gives another puff and another complete.
        ps->start(0.01);
        ps->advanceTime(c.dt);
        EXPECT_GT(ps->numParticles(), 0u);
        // 0.4 s outlasts the 0.3 s life of the second puff. The handler added before the first
        // start is still connected and counts this one too.
        run(*ps, 0.4, c.dt);
        EXPECT_EQ(completes, 2) << c.dt;
    }
}

TEST_F(Seeded, StopLetsLivingParticlesFlyOn) {
    // Straight down at 20 px/s.
    auto ps = make(ptest::still(1, 100, "<speed value=\"20\"/><angle value=\"90\"/>" + rate(50)));
    int completes = 0;
    ps->complete().add([&] { ++completes; });
    ps->start();
    // 25 frames of 0.02 s at 50 a second make one birth per frame, at 0, 0.02 and so on up to 0.48
    // s.
    run(*ps, 0.5, 0.02);
    ps->stop();
    EXPECT_FALSE(ps->isEmitting());
    const std::vector<Point> before = positions(*ps);
    ASSERT_EQ(before.size(), 25u);

    ps->advanceTime(0.1);  // nobody is that old yet
    const std::vector<Point> after = positions(*ps);
    ASSERT_EQ(after.size(), before.size()) << "no new particles, none died";
    // Screen y grows downwards, so the lowest particle has the largest y. That is the oldest one,
    // and 0.1 s at 20 px/s takes it 2 px further.
    double lowest = 0, lowestBefore = 0;
    for (const Point& p : before) lowestBefore = std::max(lowestBefore, p.y);
    for (const Point& p : after) lowest = std::max(lowest, p.y);
    EXPECT_NEAR(lowest, lowestBefore + 2, 1e-9);

    std::size_t last = after.size();
    // These 0.6 s take the time to 1.2 s. Particles born before 0.2 s are gone by then, but those
    // born up to 0.48 s live until as late as 1.48 s, so some must remain and complete must still
    // be waiting.
    for (int i = 0; i < 30; ++i) {
        ps->advanceTime(0.02);
        EXPECT_LE(ps->numParticles(), last);
        last = ps->numParticles();
    }
    EXPECT_GT(last, 0u);
    EXPECT_EQ(completes, 0);
    run(*ps, 0.5, 0.02);
    EXPECT_EQ(ps->numParticles(), 0u);
    EXPECT_EQ(completes, 1);
}

TEST_F(Seeded, EmissionStaysInWorldSpaceWhenTheEmitterMoves) {
    auto ps = make(ptest::still(10, 100, "<speed value=\"10\"/>" + rate(10)));
    // The emitter is placed before start, so the first particle is born at (10, 20) and flies
    // along x at 10 px/s.
    ps->setEmitterPosition(10, 20);
    ps->start();
    ps->advanceTime(0.05);  // one particle, born at once
    ASSERT_EQ(ps->numParticles(), 1u);
    ps->setEmitterPosition(100, 150);
    ps->advanceTime(0.05);  // the second, born at 0.1 s, is not due yet
    ASSERT_EQ(ps->numParticles(), 1u);
    EXPECT_NEAR(ps->particlePosition(0).x, 11, 1e-9) << "flies on from where it was born";
    EXPECT_NEAR(ps->particlePosition(0).y, 20, 1e-9);
    // At 0.5 s the births at 0, 0.1, 0.2, 0.3 and 0.4 s have happened, four of them after the
    // emitter moved.
    run(*ps, 0.4, 0.05);
    ASSERT_EQ(ps->numParticles(), 5u);
    int atOld = 0;
    for (const Point& p : positions(*ps)) {
        // The flight is level, so y tells where a particle was born: 20 for the old place and 150
        // for the new one. The old particle has flown 0.5 s, from x 10 to 15.
        if (std::abs(p.y - 20) < 1e-9) {
            ++atOld;
            EXPECT_NEAR(p.x, 15, 1e-9);
        } else {
            EXPECT_NEAR(p.y, 150, 1e-9);
            // The four newer ones have flown between 0.1 s and 0.4 s, which puts them 1 to 4 px
            // right of the new emitter.
            EXPECT_GE(p.x, 100);
            EXPECT_LE(p.x, 104);
        }
    }
    EXPECT_EQ(atOld, 1);
}

TEST_F(Seeded, RadialEmitterOrbitsItsEmissionPoint) {
    // One particle at 0 degrees, 20 px out, turning 90 degrees a second and closing in to the centre over 2
    // s.
    auto ps = make(
        ptest::emitter("<emitterType value=\"1\"/><particleLifeSpan value=\"2\"/><maxParticles value=\"5\"/>"
                       "<maxRadius value=\"20\"/><minRadius value=\"0\"/><rotatePerSecond value=\"90\"/>" +
                       rate(1)));
    ps->setEmitterPosition(50, 50);
    // At one birth a second the 0.01 s window holds just the birth at time zero.
    ps->start(0.01);
    ps->advanceTime(0.25);
    ps->setEmitterPosition(0, 0);  // the orbit stays where the particle was born
    ASSERT_EQ(ps->numParticles(), 1u);
    // Each turn checks first and advances afterwards, so step 1 matches the 0.25 s already run. At
    // t = 1 the radius is 10 and the angle 90 degrees, which gives (50, 60). The last check, at
    // 1.5 s, is still inside the 2 s life.
    for (int step = 1; step <= 6; ++step) {
        const double t = 0.25 * step;
        const double radius = 20 - 10 * t, angle = std::numbers::pi / 2 * t;
        const Point p = ps->particlePosition(0);
        EXPECT_NEAR(p.x, 50 + radius * std::cos(angle), 1e-9) << t;
        EXPECT_NEAR(p.y, 50 + radius * std::sin(angle), 1e-9) << t;
        ps->advanceTime(0.25);
    }
}

TEST_F(Seeded, TangentialAccelerationTurnsAndRadialPushes) {
    // Born moving right from the emitter: a positive radial pull speeds it up along x, a tangential one
    // bends it clockwise on screen (towards +y).
    const auto endPoint = [](const std::string& accel) {
        auto ps = make(ptest::still(10, 5, "<speed value=\"10\"/>" + accel + rate(1)));
        // The short window lets a single particle be born, so index 0 names it after the second of
        // flight.
        ps->start(0.01);
        run(*ps, 1, 0.01);
        return ps->particlePosition(0);
    };
    const Point plain = endPoint("");
    const Point radial = endPoint("<radialAcceleration value=\"10\"/>");
    const Point tangential = endPoint("<tangentialAcceleration value=\"10\"/>");
    EXPECT_NEAR(plain.x, 10, 1e-9);
    EXPECT_NEAR(plain.y, 0, 1e-9);
    // The push adds about half of 10 × 1², or 5 px, in one second. The bound of 4 leaves room for
    // the error of stepping.
    EXPECT_GT(radial.x, plain.x + 4);
    EXPECT_NEAR(radial.y, 0, 1e-9);
    EXPECT_GT(tangential.y, 2);
}

TEST_F(Seeded, OverridesTakeEffect) {
    const std::string base = ptest::still(1, 10, "<speed value=\"10\"/><startParticleSize value=\"4\"/>");

    // Start size, colours, maximum particles, radial acceleration, emission rate and duration.
    auto ps = make(base);
    // The configured 4 becomes 12, the quad width checked below.
    ps->setStartSize(ps->startSize() * 3);
    ps->setStartColor(ParticleColor::fromRgb(0xFF0000));
    ps->setFinishColor(ParticleColor::fromRgb(0x554749, 0));
    // With no variance the start colour is the same for each birth, so the quad can be compared
    // with an exact value.
    ps->setStartColorVariance({});
    ps->setMaxParticles(380);
    EXPECT_EQ(ps->capacity(), 380u);
    EXPECT_DOUBLE_EQ(ps->emissionRate(), 380) << "the default rate follows the maximum";
    ps->start(0.01);
    // A step of a microsecond gives birth to the first particle but hardly ages it, so the quad
    // shows the start values.
    ps->advanceTime(1e-6);
    ptest::RecordingRenderer r;
    ps->render(r, {});
    ASSERT_FALSE(r.quads.empty());
    const auto& q = r.quads[0];
    EXPECT_NEAR(q.corners[1].x - q.corners[0].x, 12, 1e-3);
    EXPECT_EQ(q.colors[0], 0xFF0000u);
    EXPECT_NEAR(q.alpha, 1, 1e-3);
    run(*ps, 0.9, 0.01);
    r.clear();
    ps->render(r, {});
    ASSERT_FALSE(r.quads.empty());
    const std::uint32_t late = r.quads[0].colors[0];
    EXPECT_NEAR(static_cast<int>(late >> 16), 0x66, 3);  // 90% of the way from 0xFF to 0x55
    // Green rises from 0 to 0x47, which is 71: 90% of that is 63.9, or 0x40. Alpha falls from 1 to
    // 0 over the same life and stands at 0.1.
    EXPECT_NEAR(static_cast<int>((late >> 8) & 0xFF), 0x40, 3);
    EXPECT_NEAR(r.quads[0].alpha, 0.1, 1e-3);

    // Fewer particles than the file asks for: the rest is lost, not queued.
    auto few = make(ptest::still(1, 100, rate(100)));
    few->setMaxParticles(5);
    few->start();
    // Fifty births fall due in 0.5 s. None of the first five dies in that time, as they live 1 s,
    // so no place becomes free.
    run(*few, 0.5, 0.01);
    EXPECT_EQ(few->numParticles(), 5u);

    // Radial acceleration: with a straight flight the extra distance is linear in it.
    const auto reach = [&](double factor) {
        auto s =
            make(ptest::still(10, 5, "<speed value=\"10\"/><radialAcceleration value=\"3\"/>" + rate(1)));
        s->setRadialAcceleration(s->radialAcceleration() * factor);
        s->start(0.01);
        run(*s, 1, 0.01);
        // Subtracts the 10 px that the speed alone covers in one second, leaving the part due to
        // the acceleration.
        return s->particlePosition(0).x - 10;
    };
    // An acceleration of 3 adds about 1.5 px in one second and the doubled one about 3 px.
    EXPECT_NEAR(reach(2), 2 * reach(1), 1e-9);
    EXPECT_GT(reach(1), 1);

    // Emission rate and duration.
    auto timed = make(ptest::still(100, 1000, rate(100)));
    timed->setEmissionRate(30);
    // 30 a second for 0.5 s makes 15 births, against the 100 a second of the configuration. The
    // duration must be set before start, which is called without one here.
    timed->setEmissionDuration(0.5);
    EXPECT_DOUBLE_EQ(timed->emissionRate(), 30);
    timed->start();
    run(*timed, 2, 0.01);
    EXPECT_EQ(timed->numParticles(), 15u);
    EXPECT_FALSE(timed->isEmitting());
}

TEST_F(Seeded, ConfiguredDurationIsTheDefaultEmission) {
    auto ps = make(ptest::still(100, 1000, "<duration value=\"0.25\"/>" + rate(20)));
    ps->start();
    // 0.25 s at 20 a second gives births at 0, 0.05, 0.1, 0.15 and 0.2 s.
    run(*ps, 1, 0.05);
    EXPECT_EQ(ps->numParticles(), 5u);
    // An explicit duration takes the place of the configured 0.25 s. The first five live 100 s and
    // are still counted, so another second brings the total to at least 5 + 20.
    ps->start(ParticleSystem::kInfinite);
    run(*ps, 1, 0.05);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_GE(ps->numParticles(), 25u);
}

TEST_F(Seeded, QuadsFollowTheTreeTransformTintAndAlpha) {
    auto texture = Texture::fromBitmap(Bitmap(8, 4, 0xFFFFFFFF));  // 2:1, so the quads keep that ratio
    auto ps = make(ptest::still(1, 5,
                                "<rotationStart value=\"90\"/><rotationEnd value=\"90\"/>"
                                "<startColor red=\"1\" green=\"0.5\" blue=\"0\" alpha=\"0.8\"/>"
                                "<finishColor red=\"1\" green=\"0.5\" blue=\"0\" alpha=\"0.8\"/>" +
                                    rate(1)),
                   texture);
    ps->setEmitterPosition(30, 40);
    // The system's position adds to the emitter's: (30, 40) + (5, 7) puts the particle's centre at
    // (35, 47).
    ps->setPosition(5, 7);
    ps->setTint(0x8080FF);
    ps->setAlpha(0.5);
    ps->start(0.01);
    ps->advanceTime(0.01);
    ptest::RecordingRenderer r;
    ps->render(r, {});
    ASSERT_EQ(r.quads.size(), 1u);
    const auto& q = r.quads[0];
    EXPECT_EQ(q.texture, texture.get());
    EXPECT_EQ(q.mode, BlendMode::Normal);
    // The start colour's green of 0.5 becomes 0x80, which gives 0xFF8000 before the tint is
    // multiplied in. The alpha is the particle's 0.8 times the system's 0.5.
    EXPECT_EQ(q.colors[0], multiplyRgb(0x8080FF, 0xFF8000));
    EXPECT_NEAR(q.alpha, 0.4, 1e-9);
    // 4 x 2 turned a quarter clockwise about (35, 47): the top-left corner lands at the top right.
    EXPECT_NEAR(q.corners[0].x, 36, 1e-9);
    EXPECT_NEAR(q.corners[0].y, 45, 1e-9);
    // The corner opposite to the first lands at the bottom left, so the turned quad is 2 wide and
    // 4 high, from (34, 45) to (36, 49).
    EXPECT_NEAR(q.corners[2].x, 34, 1e-9);
    EXPECT_NEAR(q.corners[2].y, 49, 1e-9);
    const Rect box = ps->bounds();
    EXPECT_NEAR(box.x + box.width / 2, 35, 1e-9);
    EXPECT_NEAR(box.y + box.height / 2, 47, 1e-9);
    // Asks at the emitter's own coordinates, where a living particle sits, and still expects no
    // hit.
    EXPECT_EQ(ps->hitTest({30, 40}), nullptr);
}

TEST(ParticleDeterminism, SameSeedSameParticles) {
    // Seeds inside the run, so each run depends on its seed alone and not on the runs before it.
    // The emitter moves between frames to make birth places depend on time as well.
    const auto runOnce = [](std::uint64_t seed) {
        seedRandom(seed);
        auto ps = make(ptest::kFingerHurt);
        ps->setEmitterPosition(80, 120);
        ps->start();
        std::vector<Point> out;
        for (int i = 0; i < 40; ++i) {
            ps->advanceTime(1.0 / 60);
            ps->setEmitterX(80 + i);
        }
        return positions(*ps);
    };
    const std::vector<Point> a = runOnce(7), b = runOnce(7), c = runOnce(8);
    ASSERT_EQ(a.size(), b.size());
    // Without this an empty result would pass the comparison below without comparing anything.
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Compares doubles exactly on purpose: the same seed must repeat the same arithmetic, not
        // merely come close.
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
    }
    bool differs = a.size() != c.size();
    // The loop indexes c only when both sizes are equal, because a difference in size has already
    // set the flag that stops it.
    for (std::size_t i = 0; !differs && i < a.size(); ++i) differs = a[i].x != c[i].x || a[i].y != c[i].y;
    EXPECT_TRUE(differs);
}

// The three configurations the game runs, with the game's overrides, on a clock.
TEST_F(Seeded, GameConfigurationsRunOnAClock) {
    Clock clock;
    auto texture = Texture::fromBitmap(Bitmap(8, 8, 0xFFFFFFFF));

    auto move = make(ptest::kFingerMove, texture);
    move->setStartColor(move->startColor().withRgb(0xAEA4A5));
    move->setFinishColor(move->finishColor().withRgb(0x98857A));
    auto hurt = make(ptest::kFingerHurt, texture);
    hurt->setStartColor(hurt->startColor().withRgb(0xFF0000));
    hurt->setFinishColor(hurt->finishColor().withRgb(0x554749));
    hurt->setStartSize(hurt->startSize() * 3);
    hurt->setMaxParticles(380);
    hurt->setRadialAcceleration(hurt->radialAcceleration() * 2);
    auto charging = make(ptest::kCharging, texture);
    charging->setStartColor(charging->startColor().withRgb(0xB4D0DE));
    charging->setFinishColor(charging->finishColor().withRgb(0xB4D0DE));
    // From here on the clock alone advances the three systems.
    for (const auto& ps : {move, hurt, charging}) clock.add(ps);

    int hurtDone = 0;
    hurt->complete().add([&] { ++hurtDone; });
    // The last birth comes before 0.01 s and lives at most the mean plus the variance, so this is
    // the latest moment the burst can end.
    const double hurtTimer = 0.01 + hurt->lifespan() + hurt->lifespanVariance();
    move->start();
    hurt->setEmitterPosition(80, 120);
    hurt->start(0.01);
    charging->setEmitterPosition(40, 60);
    charging->start();

    double t = 0;
    std::size_t hurtMost = 0;
    for (int i = 0; i < 180; ++i) {
        move->setEmitterPosition(80 + 20 * std::sin(t), 150);
        clock.advanceTime(1.0 / 60);
        t += 1.0 / 60;
        // The burst is long gone when the loop ends, so its peak has to be recorded frame by
        // frame.
        hurtMost = std::max(hurtMost, hurt->numParticles());
        // Complete must not come more than 0.02 s before the timer; that margin is a little longer
        // than one frame of 1/60 s.
        if (t <= hurtTimer - 0.02) {
            EXPECT_EQ(hurtDone, 0) << t;
        }
        for (std::size_t k = 0; k < charging->numParticles(); ++k) {
            const Point p = charging->particlePosition(k);
            EXPECT_LE(std::hypot(p.x - 40, p.y - 60), 22 + 1e-9);  // never beyond maxRadius + variance
        }
    }
    EXPECT_EQ(hurtDone, 1) << "the burst is over within its finish timer";
    EXPECT_GE(hurtMost, 7u);  // 380 / 0.5 s for 0.01 s
    EXPECT_GT(move->numParticles(), 20u);
    EXPECT_LE(move->numParticles(), move->capacity());
    EXPECT_GT(charging->numParticles(), 30u);

    ptest::RecordingRenderer r;
    move->render(r, {});
    charging->render(r, {});
    // Follows from the counts above: at least 21 and 31 particles, one quad each, make 52. The
    // charging system is rendered last, so the last quad carries its blend mode.
    EXPECT_GT(r.quads.size(), 50u);
    EXPECT_EQ(r.quads.back().mode, BlendMode::Add);

    move->stop();
    int moveDone = 0;
    // Added after stop, yet in time: complete waits for the particles still in flight.
    move->complete().add([&] { ++moveDone; });
    for (int i = 0; i < 50; ++i) clock.advanceTime(1.0 / 60);  // 0.83 s > 0.6 + 0.2
    EXPECT_EQ(move->numParticles(), 0u);
    EXPECT_EQ(moveDone, 1);
}

namespace {

// Whatever code sets, an update makes at most as many births as the system holds: a rate of 1e300 or
// particles that die the moment they are born never keep a frame busy.
TEST(ParticleSystem, BirthsPerUpdateAreBoundedByTheCapacity) {
    struct Case {
        const char* what;
        double rate;
        double lifespan;
        int alive;  // after the first update; -1: any number up to the capacity
    };
    const double inf = std::numeric_limits<double>::infinity();
    // At 1/64 s per frame, 3201 a second owes slightly more than 50 births and 3199 slightly less.
    // The birth at time zero brings the second one to 50 as well. The endless rate is expected to
    // emit nothing at all.
    const std::vector<Case> cases = {
        {"a rate of 1e300", 1e300, 1, 50},
        {"a rate that fills the system in one frame", 50 * 64 + 1, 1, 50},
        {"a rate just below that", 50 * 64 - 1, 1, 50},
        {"a life of 1e-8 s", 1e12, 1e-8, -1},  // the newest births live to the frame's end
        {"a life of 0", 1e9, 0, 0},
        {"a negative life", 1e9, -1, 0},
        {"an endless rate", inf, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleConfig config = ParticleConfig::parse(ptest::still(1, 50));
        // Set on the parsed configuration directly, so that zero and negative lives reach the
        // system as they are.
        config.particleLifespan = c.lifespan;
        ParticleSystem ps(config, nullptr);
        ps.setEmissionRate(c.rate);
        ps.start();
        ps.advanceTime(1.0 / 64);
        if (c.alive >= 0) {
            EXPECT_EQ(ps.numParticles(), static_cast<std::size_t>(c.alive));
        }
        // Another 200 frames, about 3.1 s, cover several lives of 1 s, so the bound also has to
        // hold while places are freed and filled again.
        for (int i = 0; i < 200; ++i) ps.advanceTime(1.0 / 64);
        EXPECT_LE(ps.numParticles(), ps.capacity());
    }
}

}  // namespace
