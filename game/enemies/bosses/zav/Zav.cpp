/*
 * Carries the last boss from his opening speech to the end of the game as a chain of timed steps.
 * start queues the opening lines, the last of which leads to getUp, run and startFight, each
 * setting the phase and booking the next step. While running_ is set, update sways him around an
 * anchor, and dash moves that anchor. die clears running_, books the fingers' deaths and then the
 * dying speech, whose last line calls endOfTheGame. Callbacks that touch him hold a Ref and do
 * nothing once it is empty.
 */
#include "game/enemies/bosses/zav/Zav.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/database/Database.hpp"
#include "game/enemies/bosses/zav/ZavFinger.hpp"
#include "game/hud/vfx/HUDVFX.hpp"
#include "game/hud/vfx/HudVfxChatBox.hpp"
#include "game/levels/Level.hpp"
#include "game/vfxs/VFX.hpp"
#include "game/vfxs/VFXCircleLightParty.hpp"
#include "game/vfxs/VFXOneTimeClip.hpp"

namespace game {

// start picks these lines by index: 0 and 2 carry the flashes and 5 leads on to getUp, so a new or
// moved line shifts those cues. At 0.0125 s per letter, forty letters take half a second.
const std::array<Zav::Line, 6> Zav::OPENING = {{
    {"So far...", 0.0125, 1},
    {"You've been able to beat each...", 0.0125, 2},
    {"Of my robot minions...", 0.0125, 2},
    {"Their power... is not just eletricity...", 0.0125, 2},
    {"It comes... from my wish...", 0.0125, 2},
    {"I shall not give up!  You will fall!", 0.0125, 2},
}};

// dyingSpeech ties the light show to index 2, but the end of the game to whichever line stands
// last.
const std::array<Zav::Line, 11> Zav::DYING = {{
    {"That's not fair!", 0.0125, 2},
    {"I just wanted...", 0.0125, 2},
    {"...a world without you!", 0.0125, 2},
    {"My wish would be ... the last...", 0.0125, 2},
    {"We don't need...", 0.0125, 2},
    {"Someone to give us everything...", 0.0125, 2},
    {"...", 0.125, 0.8},
    {"There is no progress... no thinking...", 0.0125, 2},
    {"No effort...", 0.0125, 2},
    {"Nooo...", 0.017, 0.5},
    {"NOOOOOOO!", 0.005, 2},
}};

// The fingers are created in this order and also die in it, left to right by rest point.
const std::array<Zav::FingerPlace, 4> Zav::FINGERS = {{
    {ZavFinger::TEXTURE_FINGER, 35, 80},
    {ZavFinger::TEXTURE_FINGER, 65, 40},
    {ZavFinger::TEXTURE_FINGER, 105, 35},
    {ZavFinger::TEXTURE_INDEX, 135, 70},
}};

const std::array<const char*, 4> Zav::HIT_SOUNDS = {
    "sfx_daddy_flying_saucer_hit-01", "sfx_daddy_flying_saucer_hit-02", "sfx_daddy_flying_saucer_hit-03",
    "sfx_daddy_flying_saucer_hit-04"};

namespace {

void flash(std::uint32_t color, double seconds) {
    if (auto* world = GameplayWorld::current()) world->screenFlash(color, seconds);
}

eng::Clock& gameClock() {
    return CustomRenderer::instance().gameClock();
}

}  // namespace

// Judged by the anchor, not by the swaying x. An anchor exactly in the middle goes left.
bool Zav::dashesRight(double anchorX) {
    return anchorX < StageSize::WIDTH / 2;
}

Zav::Zav(Key key) : Piece(key, "zav") {}

void Zav::initThing() {
    Piece::initThing();
    setPeName(BODY);
    setLifePoints(LIFE);
    setScorePoints(0);
}

void Zav::initViews() {
    Piece::initViews();
    // The order must match the VIEW_ constants, which changeView takes as indices.
    addView(FingerAssets::getImageOrClip("img_last_boss_cry"));
    addView(FingerAssets::getImageOrClip("img_last_boss_up"));
    addView(FingerAssets::getImageOrClip("img_last_boss_idle"));
    addView(FingerAssets::getImageOrClip("img_last_boss_hurt"));
}

void Zav::afterConstruct() {
    Piece::afterConstruct();
    if (auto* world = GameplayWorld::current(); world && world->headsUpDisplay())
        dialogBox_ = HUDVFX::make<HudVfxChatBox>(*this, CHAT_OFFSET_UP, CHAT_OFFSET_DOWN, VOICE, false);
    setScreenPosition(START_X, START_Y);
    setGroup(GROUP);
    // Nothing can hit or touch him, and the player cannot enter the world, until the fight starts.
    disableCollisions();
    // startFight gives the control back.
    if (auto* world = GameplayWorld::current()) world->setPlayerControllerDisabled(true);
}

// Fingers already gone are skipped, so the list can be shorter than FINGERS, and an index in it
// need not match one there.
std::vector<ZavFinger*> Zav::fingers() const {
    std::vector<ZavFinger*> out;
    for (const auto& f : fingers_)
        if (auto* finger = f.get()) out.push_back(finger);
    return out;
}

// Without a dialog box the line is dropped together with its onBegin, so a step hung on it does
// not run either.
void Zav::say(const Line& line, std::function<void()> onBegin) {
    if (dialogBox_) dialogBox_->addText(line.text, line.secPerLetter, line.delayAfter, std::move(onBegin));
}

// The step gets him as an argument, looked up when the call fires, so it needs no captured pointer
// of its own.
void Zav::later(double seconds, std::function<void(Zav&)> step) {
    eng::Ref<Thing> me = ref();
    gameClock().delayedCall(seconds, [me, step = std::move(step)] {
        if (auto* t = me.get()) step(static_cast<Zav&>(*t));
    });
}

// ---- the opening
// -------------------------------------------------------------------------------------------

void Zav::start() {
    phases_.go(Phase::Speaking);
    eng::Ref<Thing> me = ref();
    // Wraps a member step as a callback for the dialog box that looks him up again before calling
    // it.
    const auto guarded = [me](void (Zav::*step)()) {
        return [me, step] {
            if (auto* t = me.get()) (static_cast<Zav*>(t)->*step)();
        };
    };
    say(OPENING[0], [] { flash(PURPLE, FIRST_FLASH); });
    say(OPENING[1]);
    say(OPENING[2], [] {
        flash(PURPLE, DOUBLE_FLASH);
        // The second flash comes 0.22 s after the first, which lasts 0.3 s, so the two overlap.
        gameClock().delayedCall(DOUBLE_FLASH_GAP, [] { flash(PURPLE, DOUBLE_FLASH); });
    });
    say(OPENING[3]);
    say(OPENING[4]);
    say(OPENING[5], guarded(&Zav::getUp));
}

void Zav::getUp() {
    phases_.go(Phase::GettingUp);
    flash(PURPLE, GET_UP_FLASH);
    if (currentView() != VIEW_GETTING_UP) changeView(VIEW_GETTING_UP);
    later(GET_UP_TIME, [](Zav& z) { z.run(); });
}

void Zav::run() {
    phases_.go(Phase::RunUp);
    flash(WHITE, RUN_WHITE_FLASH);
    // Purple comes in halfway through the white flash of 0.5 s.
    gameClock().delayedCall(RUN_PURPLE_DELAY, [] { flash(PURPLE, RUN_PURPLE_FLASH); });
    say(FACE_ME);
    if (currentView() != VIEW_WALK) changeView(VIEW_WALK);
    // The fight starts 2.5 s from here by the clock; it does not wait for the line above to
    // finish.
    later(RUN_UP_TIME, [](Zav& z) { z.startFight(); });
}

void Zav::startFight() {
    phases_.go(Phase::Fighting);
    auto* world = GameplayWorld::current();
    if (world) {
        world->setPlayerControllerDisabled(false);
        world->startBossShow(TITLE, SUBTITLE);
    }
    for (const auto& place : FINGERS)
        fingers_.emplace_back(Thing::create<ZavFinger>(std::string(place.textures), place.x, place.y));
    // The sway starts from where he stands: at time 0 every sine in update is 0, so he does not
    // jump.
    xStartedRunning_ = x();
    yStartedRunning_ = y();
    timeSinceStartedRunning_ = 0;
    // From here on update moves him and die is accepted. timeToDash_ is still 0, so the first
    // update after this dashes at once.
    running_ = true;
    enableCollisions();
}

// ---- the fight
// ---------------------------------------------------------------------------------------------

void Zav::update(double dt) {
    Piece::update(dt);
    if (killed()) return;
    phases_.update(dt);
    if (!running_) return;
    timeToDash_ -= dt;
    if (timeToDash_ <= 0) dash();
    const double t = timeSinceStartedRunning_ += dt;
    // The sines add at most 12 px sideways and, below, 8 px up or down. At t = 1 the x offset is
    // 3.37 + 3.85 + 3.97, about 11.2. The mixed frequencies repeat the whole pattern only every 20
    // pi, about 63 s.
    setX(xStartedRunning_ + 4 * std::sin(t) + 4 * std::sin(1.3 * t) + 4 * std::sin(1.7 * t));
    setY(yStartedRunning_ + 4 * std::sin(1.1 * t) + 4 * std::sin(1.5 * t));
}

void Zav::dash() {
    // The 3 to 5 s count from the start of this dash, so they include its 0.5 s. A draw of 0.5
    // gives 4 s.
    timeToDash_ = DASH_DELAY_MIN + (DASH_DELAY_MAX - DASH_DELAY_MIN) * eng::random01();
    // Out of the space: nothing hurts him and touching him does no harm.
    disableCollisions();
    dashing_ = true;
    ++dashes_;
    const double distance = DASH_DIST_MIN + (DASH_DIST_MAX - DASH_DIST_MIN) * eng::random01();
    const double to = xStartedRunning_ + (dashesRight(xStartedRunning_) ? distance : -distance);
    VFX::make<VFXOneTimeClip>(VFXOneTimeClip::Settings{.x = x() + DUST_OFFSET_X,
                                                       .y = y(),
                                                       .clipName = DUST_CLIP,
                                                       .renderGroup = DUST_GROUP,
                                                       .fps = DUST_FPS})
        ->play();
    eng::Ref<Thing> me = ref();
    auto tween = gameClock().tween(this, DASH_DURATION, "easeOut");
    // The tween moves the anchor, not x itself: update writes x from the anchor each frame, so he
    // keeps swaying during the dash.
    tween->to(
        [me](double v) {
            if (auto* t = me.get()) static_cast<Zav*>(t)->xStartedRunning_ = v;
        },
        [me] {
            auto* t = me.get();
            return t ? static_cast<Zav*>(t)->xStartedRunning_ : 0.0;
        },
        to);
    tween->setOnComplete([me] {
        if (auto* t = me.get()) {
            static_cast<Zav*>(t)->dashing_ = false;
            t->enableCollisions();
        }
    });
}

bool Zav::hit(double value, double chargeValue) {
    SoundSystemProxy::playRandomSound({HIT_SOUNDS.begin(), HIT_SOUNDS.end()});
    return Piece::hit(value, chargeValue);
}

// ---- the end
// -----------------------------------------------------------------------------------------------

void Zav::die(bool /*reward*/) {
    // He cannot die before he fights, and dies only once (the base asks every frame at no life).
    if (!running_ || dying_) return;
    // Piece::die is not called here; he must stay in the world to hold his speech, and
    // endOfTheGame removes him afterwards.
    dying_ = true;
    phases_.go(Phase::Dying);
    flash(WHITE, DEATH_FLASH);
    const auto hand = fingers();
    for (std::size_t i = 0; i < hand.size(); ++i) {
        hand[i]->tremble();
        eng::Ref<Thing> finger = hand[i]->ref();
        // With all four fingers present they die 2, 3.5, 5 and 6.5 s from now. Each call holds its
        // own finger's Ref, since that finger may be gone by then.
        gameClock().delayedCall(FINGER_DEATH_FIRST + FINGER_DEATH_GAP * static_cast<double>(i), [finger] {
            if (auto* f = finger.get()) f->die(false);
        });
    }
    eng::Ref<Thing> me = ref();
    auto walk = gameClock().tween(this, DEATH_WALK_TIME);
    walk->to(
        [me](double v) {
            if (auto* t = me.get()) t->setScreenX(v);
        },
        [me] {
            auto* t = me.get();
            return t ? t->screenX() : 0.0;
        },
        START_X);
    say(NO);
    effectDistort(DEATH_DISTORT_FORCE, DEATH_DISTORT_TIME, EFFECT_DISTORT_SHAKE);
    // Stops the sway and the dashes; update would otherwise overwrite the x of the walk back to
    // START_X every frame.
    running_ = false;
    changeView(VIEW_HURT);
    // 6 + 1.5 * 4 = 12 s, which is 5.5 s after the last finger is told to die.
    later(DYING_SPEECH_BASE + FINGER_DEATH_GAP * static_cast<double>(FINGERS.size()),
          [](Zav& z) { z.dyingSpeech(); });
}

void Zav::dyingSpeech() {
    eng::Ref<Thing> me = ref();
    // All lines are queued in one go. onBegin is new in each round, so lines without a cue pass an
    // empty function.
    for (std::size_t i = 0; i < DYING.size(); ++i) {
        std::function<void()> onBegin;
        if (i == 2)
            onBegin = [me] {
                if (me.get())
                    VFXCircleLightParty::make(eng::Ref<eng::GameObject>(me), LIGHT_PARTY_INTERVAL,
                                              LIGHT_PARTY_TIME);
            };
        if (i + 1 == DYING.size())
            onBegin = [me] {
                if (auto* t = me.get()) static_cast<Zav*>(t)->endOfTheGame();
            };
        say(DYING[i], std::move(onBegin));
    }
}

void Zav::endOfTheGame() {
    phases_.go(Phase::Finished);
    // His removal must not end the burst: no win mode, no results screen.
    Level::freezeTimeline();
    // Piece::die is named outright because his own die returns at once when dying_ is set. This
    // comes 2 s into the last line, 3 s before the call below.
    later(REMOVAL_DELAY, [](Zav& z) { z.Piece::die(false); });
    // Not tied to him: he is gone by then. Only a run still being played ends the game; one whose last life
    // went during the speech stays on its game-over screen, unsaved.
    gameClock().delayedCall(END_DELAY, [] {
        auto* world = GameplayWorld::current();
        if (!world || !world->isRegularGameplay()) return;
        Database::setGameFinished();
        world->endWinContinue();
    });
}

}  // namespace game
