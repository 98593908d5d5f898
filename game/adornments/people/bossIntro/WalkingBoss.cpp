/*
 * Runs the villain's scene as a chain of steps hung on his spoken lines. Outside calls start the
 * begging, the rejoicing and the thanks; from there the gift line throws the gift, the gift's
 * destruction unmasks him, and the lines after that zoom the camera and end the prologue.
 * Meanwhile update walks him to his standing place and times the temporary views, until takeThis_
 * pins him for the finale. Each new stage flushes the bubble before queueing its own lines, so
 * nothing left of the old stage delays it.
 */
#include "game/adornments/people/bossIntro/WalkingBoss.hpp"

#include <algorithm>
#include <string>

#include "engine/anim/Tween.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Quad.hpp"
#include "game/CameraDirector.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/Shadow.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/adornments/people/ObservingDude.hpp"
#include "game/hud/GodEye.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/vfx/HudVfxChatBox.hpp"
#include "game/powers/projectiles/ProjectileCircularParty.hpp"

namespace game {

namespace {

// One line with the two timing values that say hands on to the bubble: per letter, then the wait
// after it.
struct Said {
    const char* text;
    double letter;
    double wait;
};

constexpr Said BEGGING{"Please... press that button for me. Just hold it!", 0.0125, 2};
constexpr Said REJOICING{"Yes! Yes! YES!", 0.001, 1.5};

constexpr Said THANKS[] = {
    {"Thank you, thank you, my friend!", 0.0125, 1.75},
    {"You made an old man very happy.", 0.012, 2},
    {"Let me give you something in return.", 0.012, 2},
};
constexpr Said GIFT{"Here, take this!", 0.001, 2};
constexpr Said URGING[] = {
    {"Go on, catch it!", 0.012, 3},
    {"It is a present, just for you.", 0.012, 4},
    {"Catch it!", 0.05, 3},
    {"Don't be shy, touch it.", 0.012, 3},
    {"It won't bite. Much.", 0.012, 3},
    {"TOUCH IT!", 0.05, 3},
};
constexpr Said TAUNT[] = {
    {"Come on...", 0.05, 2},
    {"Are you scared of a little gift?", 0.012, 2},
    {"I thought you were brave.", 0.012, 2},
};
constexpr Said LAST_URGING{"I will wait here until you take it, you know.", 0.012, 10};

constexpr Said LAUGH{"Mwahahaha!", 0.01, 1.75};
constexpr Said TRIUMPH[] = {
    {"At last! The power is mine!", 0.006, 1},
    {"And you handed it to me yourself!", 0.006, 1},
};
constexpr Said MOCKERY[] = {
    {"Foolish finger...", 0.035, 0.75},
    {"Your wishes were never granted.", 0.0125, 1.5},
    {"They were all for ME!", 0.0125, 1},
};
constexpr Said PROMISE[] = {
    {"Come and find me, if you dare.", 0.0125, 1},
    {"I will be waiting for you!", 0.0185, 1.5},
};
constexpr Said LONG_LAUGH{"MWAHAHAHAHAHAHA!", 0.01, 0.5};

// Clips loop unless told otherwise. The shooting and zooming clips do not, so they can come to
// rest on a last frame, which update takes as their end.
std::shared_ptr<eng::Image> clip(const char* name, double fps = 12, bool loop = true) {
    return FingerAssets::getImageOrClip(name, fps, false, loop);
}

}  // namespace

WalkingBoss::WalkingBoss(Key key) : Thing(key, "boss_intro") {}

void WalkingBoss::initThing() {
    Thing::initThing();
    setPeName("pe_dude1");
    setGroup(GROUP);
}

void WalkingBoss::initViews() {
    Thing::initViews();
    viewWalking = addView(clip("img_dude_boss_walking"));
    viewIdle = addView(clip("img_dude_boss_stopped"));
    viewTalking = addView(clip("img_dude_boss_talk"));
    viewShooting = addView(clip("img_dude_boss_shoot", 12, false));
    viewCheering = addView(clip("img_dude_boss_cheer"));
    viewGloating = addView(clip("img_dude_boss_bad_talk", 24));
    viewZooming = addView(clip("img_dude_boss_zoom", 12, false));
}

void WalkingBoss::afterConstruct() {
    Thing::afterConstruct();
    setGroup(GROUP);
    setX(StageSize::WIDTH / 2);
    if (auto s = enableShadow()) {
        s->setScale(0.6);
        s->setObjectDistFromGround(1);
    }
    // Without a world or its HUD there is no bubble, so every later use of dialogBox_ tests it for
    // null.
    if (auto* world = GameplayWorld::current(); world && world->headsUpDisplay())
        dialogBox_ = HUDVFX::make<HudVfxChatBox>(*this, OFFSET_UP, OFFSET_DOWN, "boss", false);
}

// Without a bubble the line is dropped together with its onBegin, so a step hung on it, such as
// throwGift, does not run.
void WalkingBoss::say(const char* text, double letter, double wait, std::function<void()> onBegin) {
    if (dialogBox_) dialogBox_->addText(text, letter, wait, std::move(onBegin));
}

// Wraps a step for a callback that may outlive him. The weak pointer does not keep him alive, and
// the raw this is used only after the lock shows he still exists.
std::function<void()> WalkingBoss::guarded(void (WalkingBoss::*step)()) {
    std::weak_ptr<Thing> alive = ref().lock();
    return [alive, this, step] {
        if (alive.lock()) (this->*step)();
    };
}

// If a temporary view is already running, its return view is inherited, not the temporary view
// itself. A shot begun while he cheers on the way to viewTalking thus leads to viewTalking, not
// back to cheering.
void WalkingBoss::temporaryMcChange(std::size_t view, double duration, bool endWithAnimation) {
    animateWithBetween(view, backToCount_ > 0 ? backToId_ : currentView(), duration, endWithAnimation);
}

// Shows the first view now and leaves update to bring in the second after the duration, or at the
// clip's last frame if that comes sooner and endWithAnimation is set. A later call replaces a
// change still pending.
void WalkingBoss::animateWithBetween(std::size_t before, std::size_t after, double duration,
                                     bool endWithAnimation) {
    changeView(before);
    backToId_ = after;
    backToCount_ = duration;
    endWithAnimation_ = endWithAnimation;
}

// Only re-arms the timer; update says the line. The fields start out armed too, so he begs once
// unasked, 0.75 s into his life.
void WalkingBoss::beg() {
    begCount_ = BEG_DELAY;
    begged_ = false;
}

// The latch makes later calls return before the flush, so they cannot cut off lines queued since.
void WalkingBoss::yesYesYes() {
    if (yessed_) return;
    yessed_ = true;
    if (dialogBox_) dialogBox_->flushTexts();
    say(REJOICING.text, REJOICING.letter, REJOICING.wait);
}

void WalkingBoss::reactToTalk() {
    effectDistort(0.2, 0.6, EFFECT_DISTORT_BOUNCE);
}

void WalkingBoss::hereTakeThis() {
    animateWithBetween(viewCheering, viewTalking, 2);
    SoundSystemProxy::stopBGM(2);
    if (dialogBox_) dialogBox_->flushTexts();
    for (const auto& s : THANKS) say(s.text, s.letter, s.wait);
    // The throw waits for this line to begin, after all the thanks. The urging behind it is filler
    // that mwahaha flushes whenever the gift is gone.
    say(GIFT.text, GIFT.letter, GIFT.wait, guarded(&WalkingBoss::throwGift));
    for (const auto& s : URGING) say(s.text, s.letter, s.wait);
    for (const auto& s : TAUNT) say(s.text, s.letter, s.wait);
    say(LAST_URGING.text, LAST_URGING.letter, LAST_URGING.wait);
}

void WalkingBoss::throwGift() {
    auto gift = Thing::create<ProjectileCircularParty>(
        ProjectileCircularParty::Settings{.x = screenX(),
                                          .y = screenY(),
                                          .xCenter = GIFT_CENTRE_X,
                                          .yCenter = GIFT_CENTRE_Y,
                                          .revolutionsPerSecond = GIFT_REVOLUTIONS,
                                          .radiusVariance = GIFT_RADIUS_VARIANCE});
    // This is the link to the unmasking: the scene goes on when the gift is destroyed, not after a
    // set time.
    gift->onDestroy = guarded(&WalkingBoss::mwahaha);
    // The shot ends with its clip or after 0.5 s, whichever is sooner.
    temporaryMcChange(viewShooting, 0.5, true);
    // It hums while the gift circles; the unmasking stops it.
    giftSound_ = SoundSystemProxy::playSound(GIFT_SOUND);
}

// Drops the disguise once; the latch keeps a second call from adding another veil and restarting
// the speech.
void WalkingBoss::mwahaha() {
    if (unmasked_) return;
    unmasked_ = true;
    SoundSystemProxy::stopBGM();
    if (giftSound_) {
        giftSound_->stop();
        giftSound_.reset();
    }
    auto* world = GameplayWorld::current();
    auto* camera = world ? world->cameraDirector() : nullptr;
    auto* hud = world ? world->headsUpDisplay() : nullptr;
    auto veil = std::make_shared<eng::GameObject>("redQuad");
    veil->setClassName("redQuad");
    auto quad = std::make_shared<eng::Quad>(StageSize::WIDTH, StageSize::HEIGHT, VEIL_COLOR);
    // Multiplying by pure red keeps the red of what lies beneath and removes its green and blue.
    // The veil's group, 11, is just under his 12, so he keeps his own colours.
    quad->setBlendMode(eng::BlendMode::Multiply);
    veil->setView(quad);
    veil->setGroup(VEIL_GROUP);
    // The veil is only as large as the stage, so it has to start at the camera's height to cover
    // the view.
    veil->setPosition(0, camera ? camera->y() : (world ? world->cameraPosition().y : 0));
    if (world) world->addObject(veil);

    // From here update no longer walks him or picks the walking and idle views, which would
    // override the scene's own.
    takeThis_ = true;
    changeView(viewCheering);
    // Cancels a pending return, which would otherwise soon replace the cheering view.
    backToCount_ = 0;
    effectDistort(0.1, 10, EFFECT_DISTORT_SHAKE);
    if (hud) hud->godEye().startDramaHurtUltra();
    // The spectators run back the way they came.
    if (auto* signals = GameplayWorld::currentSignals()) signals->runAwaySignal.dispatch();
    if (dialogBox_) {
        dialogBox_->skippable = true;
        dialogBox_->flushTexts();
    }
    say(LAUGH.text, LAUGH.letter, LAUGH.wait);
    // The zoom is tied to this line, so it starts once the laugh before it has had its time.
    say(TRIUMPH[0].text, TRIUMPH[0].letter, TRIUMPH[0].wait, guarded(&WalkingBoss::triumph));
    say(TRIUMPH[1].text, TRIUMPH[1].letter, TRIUMPH[1].wait);
    for (const auto& s : MOCKERY) say(s.text, s.letter, s.wait);
    for (const auto& s : PROMISE) say(s.text, s.letter, s.wait);
    say(LONG_LAUGH.text, LONG_LAUGH.letter, LONG_LAUGH.wait, guarded(&WalkingBoss::lastLaugh));
}

// Starts the camera zoom, the zooming view and the bubble's rise together, each given the same 3
// s.
void WalkingBoss::triumph() {
    auto* world = GameplayWorld::current();
    if (auto* camera = world ? world->cameraDirector() : nullptr)
        camera->zoomIn(x(), y(), ZOOM, ZOOM_TIME, "easeOut");
    SoundSystemProxy::playSound(LAUGH_MUSIC, 0.5);
    animateWithBetween(viewZooming, viewGloating, ZOOM_TIME, true);
    if (!dialogBox_) return;
    auto tween = CustomRenderer::instance().gameClock().tween(dialogBox_, ZOOM_TIME, "easeOut");
    std::weak_ptr<HudVfxChatBox> bubble = dialogBox_;
    // The bubble's lift goes from 25 to 50 with the camera's easing. The setter holds the bubble
    // weakly and writes nothing once it is gone.
    tween->fromTo(
        [bubble](double v) {
            if (auto b = bubble.lock()) b->offsetUp = v;
        },
        OFFSET_UP, OFFSET_UP_ZOOMED);
}

// Runs as the last line begins, so the 2 s before the win count from its start, not its end.
void WalkingBoss::lastLaugh() {
    if (auto* world = GameplayWorld::current(); world && world->headsUpDisplay())
        world->headsUpDisplay()->godEye().endDramaHurtUltra();
    std::weak_ptr<Thing> alive = ref().lock();
    CustomRenderer::instance().gameClock().delayedCall(END_DELAY, [alive] {
        // He may be destroyed during the delay; then this call ends nothing.
        if (!alive.lock()) return;
        if (auto* world = GameplayWorld::current()) world->endWinContinue();
    });
}

void WalkingBoss::update(double dt) {
    Thing::update(dt);
    begCount_ -= dt;
    // The count keeps falling below zero, so begged_ is what stops the line from being said every
    // frame.
    if (begCount_ <= 0 && !begged_) {
        begged_ = true;
        say(BEGGING.text, BEGGING.letter, BEGGING.wait);
        animateWithBetween(viewCheering, viewIdle, 1);
    }
    if (backToCount_ > 0) {
        backToCount_ -= dt;
        if (endWithAnimation_) {
            auto mc = std::dynamic_pointer_cast<eng::MovieClip>(shownView());
            // Frames count from 0: in a clip of 6, frame 5 is the last, as 5 + 1 >= 6. Zeroing the
            // count makes the change happen in this same update.
            if (mc && mc->numFrames() > 0 && mc->currentFrame() + 1 >= mc->numFrames()) backToCount_ = 0;
        }
        if (backToCount_ <= 0) changeView(backToId_);
    }
    // Comes after the view timing on purpose: the change from zooming to gloating must still
    // happen while he is pinned.
    if (takeThis_) return;
    // The target is a screen height, so he walks either way whenever positionYExtra moves it.
    const double target = BASE_Y + positionYExtra;
    const double sy = screenY();
    const double step = VELOCITY * dt;
    if (sy < target) {
        // Clamped to land on the target: with a step of 1, 59.5 becomes 60, not 60.5. Without it
        // he could pace to and fro and never reach the idle branch. A temporary view keeps showing
        // while he moves, as the walking view waits for backToCount_ to run out.
        setScreenY(std::min(target, sy + step));
        if (backToCount_ <= 0 && currentView() != viewWalking) changeView(viewWalking);
    } else if (sy > target) {
        setScreenY(std::max(target, sy - step));
        if (backToCount_ <= 0 && currentView() != viewWalking) changeView(viewWalking);
    } else if (backToCount_ <= 0 && currentView() != viewIdle) {
        changeView(viewIdle);
    }
}

}  // namespace game
