/*
 * Turns a level's script into timed entries and plays them back. The authoring calls all end in
 * append, which stamps an entry with the running cursor and stores it in the selected burst. Each
 * frame, update serves the boss bar, the challenge and the burst's update functions, then advances
 * the clock, fires the due entries of the front burst and drops that burst once nothing holds it.
 * Actions run in the middle of this and may add entries, swap the challenge or change the theme,
 * so the frame code works on local copies wherever a call could change what it is reading.
 */
#include "game/levels/Level.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/Random.hpp"
#include "game/CameraDirector.hpp"
#include "game/Finger.hpp"
#include "game/FingerState.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/Session.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/Thing.hpp"
#include "game/adornments/Adornment.hpp"
#include "game/adornments/people/ObservingDude.hpp"
#include "game/background/Theme.hpp"
#include "game/enemies/generators/Generator.hpp"
#include "game/enemies/minions/Robotocopter.hpp"
#include "game/enemies/minions/RobotocopterGunner.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/enemies/pieces/effects/IEffect.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/vfx/HudVfxExageratedTitleSubtitle.hpp"
#include "game/levels/BossCrabberstein.hpp"
#include "game/levels/BossMADChinery.hpp"
#include "game/levels/BossRockMachine.hpp"
#include "game/levels/BossSaucer.hpp"
#include "game/levels/EmptyLevel.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/levels/LevelZav.hpp"
#include "game/levels/SceneryCatalogue.hpp"
#include "game/levels/Tespor.hpp"
#include "game/levels/VfxCatalogue.hpp"
#include "game/levels/Wave.hpp"
#include "game/levels/Yavik.hpp"
#include "game/levels/beach/Level3.hpp"
#include "game/levels/challenge/Challenge.hpp"
#include "game/levels/factory/Level4.hpp"
#include "game/levels/forest/Level2.hpp"
#include "game/levels/infinity/LevelInfinityRun.hpp"
#include "game/levels/prologue/Prologue.hpp"
#include "game/levels/ruins/Level1.hpp"
#include "game/levels/volcano/Level5.hpp"
#include "game/powers/Power.hpp"

namespace game {

namespace {

// The frozen flag belongs to the running gameplay: a new one starts unfrozen.
struct TimelineFreeze {
    bool frozen = false;
};

ServiceSlot<TimelineFreeze> freezeSlot("Level.freezedLevelTimeline");

// The flag is made on first use and only during gameplay. Elsewhere this gives null, which turns
// freezing and unfreezing into no-ops.
TimelineFreeze* timelineFreeze() {
    auto* session = Session::current();
    if (!freezeSlot.find() && session && session->inGameplay())
        session->startGameplay(freezeSlot, std::make_unique<TimelineFreeze>());
    return freezeSlot.find();
}

CameraDirector* runningCamera() {
    auto* world = GameplayWorld::current();
    return world ? world->cameraDirector() : nullptr;
}

}  // namespace

void Level::freezeTimeline() {
    if (auto* f = timelineFreeze()) f->frozen = true;
}

void Level::unfreezeTimeline() {
    if (auto* f = timelineFreeze()) f->frozen = false;
}

// Looks the flag up without making it: a gameplay that has not touched the flag counts as
// unfrozen.
bool Level::isTimelineFrozen() {
    const auto* f = freezeSlot.find();
    return f && f->frozen;
}

Level::~Level() = default;

void Level::registerClasses() {
    auto& registry = Registry::instance();
    registry.add(classOf<Level>("Level"));
    registry.add(classOf<EmptyLevel>("Empty"));
    registry.add(classOf<VfxCatalogue>("VfxCatalogue"));
    registry.add(classOf<SceneryCatalogue>("SceneryCatalogue"));
    registry.add(classOf<LevelInfinityRun>("LevelInfinityRun"));
    registry.add(classOf<Yavik>("Yavik"));
    registry.add(classOf<BossRockMachine>("BossRockMachine"));
    registry.add(classOf<BossSaucer>("BossSaucer"));
    registry.add(classOf<BossMADChinery>("BossMADChinery"));
    registry.add(classOf<Prologue>("Prologue"));
    registry.add(classOf<Level1>("Level1"));
    registry.add(classOf<BossCrabberstein>("BossCrabberstein"));
    registry.add(classOf<Level2>("Level2"));
    registry.add(classOf<Level3>("Level3"));
    registry.add(classOf<Level4>("Level4"));
    registry.add(classOf<Level5>("Level5"));
    registry.add(classOf<LevelZav>("LevelZav"));
    registry.add(classOf<Tespor>("Tespor"));
}

std::shared_ptr<Level> Level::make(const std::string& className) {
    // The base class's own name tells whether registration has run, so the first call fills the
    // registry and later ones skip it.
    if (!Registry::instance().find("Level")) registerClasses();
    const auto* cls = Registry::instance().find(className);
    return cls ? cls->create() : nullptr;
}

// A maker's answer is final: when it returns null, the entry's class is not tried and the empty
// field is used. A null entry or an unregistered class name ends there too.
std::shared_ptr<Level> Level::makeFor(const LevelEntry* entry, const Maker& maker) {
    std::shared_ptr<Level> level;
    if (maker && entry)
        level = maker(*entry);
    else if (entry)
        level = make(entry->levelClass);
    if (!level) level = make("Empty");
    if (!level) level = make("Level");
    return level;
}

// The order matters. initLevel sets the classes, themes and flags that the script reads, nextBurst
// gives the script a burst to write into, and reset then rewinds the cursors the script has moved.
// w and h are still 0 while initLevel runs.
void Level::construct() {
    mainTimeline_.clear();
    firing_.reserve(kFiringRoom);
    // The flag belongs to the gameplay and not to the level, so a freeze left by an earlier level
    // would otherwise hold this one.
    unfreezeTimeline();
    initLevel();
    nextBurst();
    timeCursor_ = 0;
    burstSelected_ = 0;
    w = StageSize::WIDTH;
    h = StageSize::HEIGHT;
    fillMinionTimeline();
    reset();
    SoundSystemProxy::stopBGM(MUSIC_FADE_TIME);
}

// Rewinds the play clock and the authoring cursor but keeps the written bursts, the lock and the
// challenge. Entries appended later without nextBurst go to the back of the front burst, with
// times counted from 0 again.
void Level::reset() {
    timeNow_ = 0;
    minionsInBurst_ = 0;
    timeCursor_ = 0;
    sinceLastEntry_ = 0;
    burstSelected_ = 0;
}

void Level::initLevel() {
    appearWithHUD = true;
    appearWithLevelTitle = true;
    fillClasses();
    fillThemes();
}

void Level::fillThemes() {
    theme = std::make_shared<Theme>();
}

// Both entries stand at time 0, so they fire in the first unfrozen frame with a positive dt. An
// override that does not call this base version gets neither the title nor the fade.
void Level::fillMinionTimeline() {
    if (appearWithLevelTitle) addTimelineShowLevelTitle(0);
    if (startWithFade) {
        addTimelineEntryFunction(0, {[] {
                                         if (auto* world = GameplayWorld::current())
                                             world->screenFadeOut(START_FADE_TIME, START_FADE_COLOR);
                                     },
                                     {.label = "screenFadeOut"}});
    }
}

// ---- authoring
// ---------------------------------------------------------------------------------------------

void Level::nextBurst() {
    // Selects the burst just added: with two already in the queue, the new one gets index 2. Times
    // restart at 0 because each burst is played on its own clock.
    mainTimeline_.emplace_back();
    burstSelected_ = static_cast<std::int32_t>(mainTimeline_.size()) - 1;
    timeCursor_ = 0;
    sinceLastEntry_ = 0;
}

// Keeps two times. After an entry at 2 seconds, delayTimeline(1) and then a delay of 0.5 give a
// time of 3.5 and a gap of 1.5. Delays should not be negative, since firing relies on the entries
// of a burst standing in time order.
void Level::append(double delay, TimelineEntry entry) {
    timeCursor_ += delay;
    sinceLastEntry_ += delay;
    if (mainTimeline_.empty()) nextBurst();
    // Negative values are raised to 0 before the cast, as they would turn into huge unsigned
    // numbers, and the upper bound keeps the index inside the queue.
    const auto index = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, burstSelected_)), 0,
                                               mainTimeline_.size() - 1);
    mainTimeline_[index].push_back({timeCursor_, sinceLastEntry_, std::move(entry)});
    sinceLastEntry_ = 0;
}

void Level::addTimelineEntry(double delay, TimelineEntry entry) {
    append(delay, std::move(entry));
}

void Level::addTimelineEntryFunction(double delay, Action action, At at) {
    append(delay, {.xRatio = at.xRatio, .y = at.y, .action = std::move(action)});
}

// The generator is not counted among the burst's minions, so it does not keep the burst open by
// itself.
void Level::addTimelineGenerator(double delay, std::shared_ptr<Generator> generator, At at) {
    addTimelineEntryFunction(delay,
                             Action(
                                 [this, generator = std::move(generator)](double x, double y) {
                                     generator->x = x;
                                     generator->y = y;
                                     addBurstGenerator(generator);
                                 },
                                 {.label = "generator"}),
                             at);
}

// Entries fire after the update functions have run in a frame, so a function added here is first
// called in the next frame, provided the burst has not ended by then.
void Level::addTimelineUpdate(double delay, UpdateFunction function) {
    addTimelineEntryFunction(
        delay,
        Action([this, function = std::move(function)] { addUpdateFunctionToBurst(function); },
               {.label = "update"}),
        {.y = 0});
}

void Level::addTimelineChallenge(double delay, std::shared_ptr<Challenge> challenge) {
    addTimelineEntryFunction(
        delay,
        Action([this, challenge = std::move(challenge)] { addBurstChallenge(challenge); },
               {.label = "challenge"}),
        {.y = 0});
}

// An action is used in place of a class entry so that bossClass is read when the entry fires, and
// so that the boss holds the burst in Survival too, where class entries do not. An empty bossClass
// makes nothing and holds nothing.
void Level::addTimelineBoss(double delay, BossAt at) {
    addTimelineEntryFunction(delay,
                             Action(
                                 [this](double x, double y) {
                                     auto obj = bossClass.create();
                                     if (!obj) return;
                                     obj->setPosition(x, y);
                                     if (auto thing = std::dynamic_pointer_cast<Thing>(obj)) {
                                         addBurstMinion(*thing);
                                         assignBoss(thing);
                                     }
                                 },
                                 {.label = "boss", .holdsBurst = true}),
                             {.xRatio = at.xRatio, .y = at.y});
}

void Level::addTimelineThemeChangeFlash(double delay, std::shared_ptr<Theme> newTheme) {
    addTimelineEntryFunction(
        delay,
        Action([this, newTheme = std::move(newTheme)] { changeThemeInstantly(newTheme); },
               {.label = "themeChangeFlash"}),
        {.y = 0});
}

// The wave is copied into both the lambda and the record beside it. Moving it into one could leave
// the other empty, as the order in which arguments are evaluated is not fixed.
void Level::addTimelineWaveStart(double delay, std::shared_ptr<Wave> wave) {
    Action start(
        [wave] {
            if (auto* world = GameplayWorld::current()) world->addObject(wave);
            wave->startWave();
        },
        {.label = "waveStart", .wave = wave});
    addTimelineEntryFunction(delay, std::move(start), {.y = 0});
}

void Level::addTimelineKillAllPowers(double delay) {
    addTimelineEntryFunction(delay, Action([] { Power::killAll(false); }, {.label = "killAllPowers"}),
                             {.y = 0});
}

// The easing name is kept as a string inside the action because the transition is built from a
// view of it only when the entry fires, long after the script has returned.
void Level::addTimelineCameraTarget(double delay, double targetY, double seconds, std::string transition) {
    addTimelineEntryFunction(delay,
                             Action(
                                 [targetY, seconds, transition = std::move(transition)] {
                                     auto* cam = runningCamera();
                                     if (!cam) return;
                                     cam->tweenTo(cam->x(), targetY, seconds,
                                                  eng::Transition(std::string_view(transition)));
                                 },
                                 {.label = "cameraTarget"}),
                             {.y = 0});
}

void Level::addTimelineCameraMove(double delay, double moveY, double seconds, std::string transition) {
    addTimelineEntryFunction(delay,
                             Action(
                                 [moveY, seconds, transition = std::move(transition)] {
                                     auto* cam = runningCamera();
                                     if (!cam) return;
                                     // The move is relative to where the camera is when the entry
                                     // fires: at y -100, a move of -300 heads for -400. If an
                                     // earlier move is still under way, its unfinished part is not
                                     // added.
                                     cam->tweenTo(cam->x(), cam->y() + moveY, seconds,
                                                  eng::Transition(std::string_view(transition)));
                                 },
                                 {.label = "cameraMove"}),
                             {.y = 0});
}

void Level::addTimelineCameraSetVelocity(double delay, double velocity, double seconds) {
    addTimelineEntryFunction(delay,
                             Action(
                                 [velocity, seconds] {
                                     if (auto* cam = runningCamera()) cam->changeVelocityY(velocity, seconds);
                                 },
                                 {.label = "cameraSetVelocity"}),
                             {.y = 0});
}

void Level::addTimelineCameraStop(double delay) {
    addTimelineEntryFunction(delay,
                             Action(
                                 [] {
                                     if (auto* cam = runningCamera()) cam->stop();
                                 },
                                 {.label = "cameraStop"}),
                             {.y = 0});
}

void Level::addTimelineShowLevelTitle(double delay) {
    addTimelineEntryFunction(delay,
                             Action(
                                 [this] {
                                     auto* world = GameplayWorld::current();
                                     // Without a HUD this returns before the clock is started as
                                     // well.
                                     if (!world || !world->headsUpDisplay()) return;
                                     // Read at fire time: a script may change its title while it plays.
                                     HUDVFX::make<HudVfxExageratedTitleSubtitle>(chapterTitle(),
                                                                                 chapterSubtitle());
                                     world->startGameClock();
                                 },
                                 {.label = "showLevelTitle"}),
                             {.y = 0});
}

// The pause comes before each line, the first included. With a timeSpace of 0.8, two lines and two
// ratios, a pair stands at 0.8 and another at 1.6 seconds after the previous entry. With no
// ratios, only the pauses remain.
void Level::createEnemyLinesHelper(const EnemyLines& lines) {
    for (int i = 0; i < lines.numLines; ++i) {
        delayTimeline(lines.timeSpace);
        for (double r : lines.xRatios)
            addTimelineEntry(0, {.cls = lines.cls, .xRatio = r, .wave = lines.wave});
    }
}

void Level::createFunctionLinesHelper(Action function, const FunctionLines& lines) {
    for (int i = 0; i < lines.numLines; ++i) {
        delayTimeline(lines.timeSpace);
        for (double r : lines.xRatios) addTimelineEntryFunction(0, function, {.xRatio = r, .y = lines.y});
    }
}

// The same pattern turned on its side: one ratio for the whole column, and a separate entry for
// each y. All of them share the one function, so state captured in it by pointer is shared as
// well.
void Level::createFunctionColumnHelper(Action function, const FunctionColumn& column) {
    for (int i = 0; i < column.numLines; ++i) {
        delayTimeline(column.timeSpace);
        for (double y : column.ys) addTimelineEntryFunction(0, function, {.xRatio = column.xRatio, .y = y});
    }
}

Level::Action Level::createAHelicopterFunction(Copter copter) {
    // Filled before the copter is moved into the lambda below, because it reads the copter's kind
    // and wave.
    Action::About about{.label = copter.kind == CopterKind::Gunner ? "RobotocopterGunner" : "Robotocopter",
                        .holdsBurst = copter.holdsBurst == HoldsBurst::Yes,
                        .wave = copter.wave};
    return Action(
        [this, copter = std::move(copter)] {
            // Each copter eats the points of its trail: it gets a copy of its own.
            std::shared_ptr<Thing> made;
            if (copter.kind == CopterKind::Gunner)
                made = Thing::create<RobotocopterGunner>(cloneTrail(copter.trail));
            else
                made = Thing::create<Robotocopter>(cloneTrail(copter.trail));
            // The copter starts at its own screen point. The world point of the entry that fires
            // the action is not used.
            made->setScreenPosition(copter.originX, copter.originY);
            if (copter.holdsBurst == HoldsBurst::Yes) addBurstMinion(*made);
            if (copter.wave) copter.wave->addThing(*made);
            if (copter.effect) giveEffect(*made, copter.effect);
        },
        std::move(about));
}

// The function looks the thing up again at each call, so it may be called late or more than once:
// a thing that is gone or already killed is left alone.
std::function<void()> Level::destroyAThingFunction(const std::shared_ptr<Thing>& thing) const {
    eng::Ref<Thing> ref(thing);
    return [ref] {
        if (auto* t = ref.get(); t && !t->killed()) t->die(false);
    };
}

Vector2D Level::cameraPosition() {
    auto* world = GameplayWorld::current();
    return world ? world->cameraPosition() : Vector2D();
}

// Outside gameplay this falls back on w, which is 0 until construct has set it.
double Level::getScreenWidth() const {
    return GameplayWorld::current() ? StageSize::WIDTH : w;
}

// ---- immediate operations
// ----------------------------------------------------------------------------------

Thing& Level::addBurstMinion(Thing& thing) {
    ++minionsInBurst_;
    // Raising and lowering the count are paired here, so a thing must be added once for each hold
    // it should have. The guard ties the listener to the level, since the thing may outlive it and
    // the callback writes to a level member.
    thing.addDestroyEvent(guard_, [this] { --minionsInBurst_; });
    addChallengeMinion(thing);
    return thing;
}

std::shared_ptr<Thing> Level::addBurstMinion(std::shared_ptr<Thing> thing) {
    if (thing) addBurstMinion(*thing);
    return thing;
}

void Level::addChallengeMinion(Thing& thing) {
    if (challengeNow) challengeNow->checkNewMinion(thing);
}

std::shared_ptr<Generator> Level::addBurstGenerator(std::shared_ptr<Generator> generator) {
    if (auto* world = GameplayWorld::current()) world->addObject(generator);
    generator->begin();
    return generator;
}

std::shared_ptr<Challenge> Level::addBurstChallenge(std::shared_ptr<Challenge> challenge) {
    // The old challenge is finished while it is still the current one. The new one is then stored
    // before initiate, so that minions added during its start are already offered to it.
    if (challengeNow) challengeNow->finish();
    challengeNow = challenge;
    challenge->setLevel(this);
    challenge->initiate();
    return challenge;
}

void Level::addUpdateFunctionToBurst(UpdateFunction function) {
    if (!updatesInBurst_) updatesInBurst_ = std::make_unique<std::vector<UpdateFunction>>();
    updatesInBurst_->push_back(std::move(function));
}

void Level::forceFinishOfChallenge() {
    if (!challengeNow) return;
    // The level lets go of the challenge before finishing it, so code called from finish sees no
    // running challenge and may start another. The local pointer keeps the object alive until the
    // call returns.
    auto c = std::move(challengeNow);
    challengeNow = nullptr;
    c->finish();
}

void Level::forceEndOfChallenge() {
    if (!challengeNow) return;
    auto c = std::move(challengeNow);
    challengeNow = nullptr;
    c->endPrematuraly();
}

void Level::interruptChallenge() {
    // The challenge stays in place here; update drops it once its kill flag is set.
    if (challengeNow) challengeNow->interrupt();
}

void Level::assignBoss(const std::shared_ptr<Thing>& thing) {
    boss = thing;
    // Remembered apart from the reference, which goes null when the boss is gone: the bar then
    // goes on showing the last ratio read. Assigning null hides no bar but stops its updates.
    hasBoss_ = static_cast<bool>(thing);
    if (thing) lastBossRatio_ = thing->lifeRatio();
}

void Level::changeThemeInstantly(std::shared_ptr<Theme> newTheme) {
    theme = newTheme;
    if (auto* world = GameplayWorld::current()) world->changeThemeFlash(newTheme, THEME_FLASH_COLOR);
}

void Level::leaveSafeGroundEffect(Finger& finger) {
    finger.hit(1, 0);
}

void Level::announceChallenge(const Challenge& challenge, const std::string& event) {
    challengeSignal.dispatch(challenge, event);
}

// ---- the frame
// ---------------------------------------------------------------------------------------------

void Level::update(FingerState& state, double dt) {
    // The first-frame flag falls at the end of a full, unfrozen frame, so a level that starts
    // frozen repeats this call until the timeline runs.
    if (appearWithHUD && firstFrameOnLevel) state.headsUpDisplay().appearEverything();

    // An empty queue means the script is over. This branch runs again in every later frame of the
    // win, which is how the crowd grows and the cheers repeat.
    if (mainTimeline_.empty()) {
        if (!isInfintyRun_) {
            // A challenge still running when the story is over is cut short before the win.
            if (challengeNow) {
                challengeNow->interrupt();
                challengeNow = nullptr;
            }
            state.beginWin();
            generateCheeringDudes(state, dt, CrowdLook::Plain);
            // Starts at 6 seconds and is set to 2 after each cheer, so cheers come at about 6, 8
            // and 10 seconds into the win.
            cheeringCount -= dt;
            if (cheeringCount < 0) {
                cheeringCount = CHEERING_INTERVAL;
                if (auto* signals = GameplayWorld::currentSignals()) signals->cheeringSignal.dispatch();
            }
        } else {
            // Survival writes its script again into a new burst. The reset comes after the writing
            // to rewind the cursor, and the new entries start firing in the next frame.
            nextBurst();
            fillMinionTimeline();
            reset();
        }
        return;
    }

    if (hasBoss_) {
        if (auto* b = boss.get()) lastBossRatio_ = b->lifeRatio();
        state.headsUpDisplay().displayBossMeter(lastBossRatio_);
    }

    if (challengeNow) {
        // The local pointer keeps the challenge alive if its own update replaces it. The
        // comparison below then avoids clearing the replacement.
        auto c = challengeNow;
        // An interrupted challenge is only dropped.
        if (!c->kill) c->update(dt);
        if (c->kill && challengeNow == c) challengeNow = nullptr;
    }

    if (updatesInBurst_) {
        // Functions added by these calls wait for the next frame; the list may be dropped meanwhile.
        const auto count = updatesInBurst_->size();
        for (std::size_t i = 0; updatesInBurst_ && i < count && i < updatesInBurst_->size(); ++i) {
            // Called through a copy: the function may add others, which can move the vector's
            // contents, or end up dropping the list it sits in.
            auto fn = (*updatesInBurst_)[i];
            fn(dt);
        }
    }

    // A freeze stops the clock, the entries and the end of the burst. The boss bar, the challenge
    // and the update functions above keep running.
    if (isTimelineFrozen()) return;

    timeNow_ += dt;
    fireDueEntries(state);

    // An empty burst still waits for its counted minions and for the lock. An unlocked burst with
    // no entries and no minions ends in its first unfrozen frame.
    if (!mainTimeline_.empty() && mainTimeline_.front().empty() && minionsInBurst_ <= 0 && !lockedBurst_)
        endBurst();

    firstFrameOnLevel = false;
}

void Level::fireDueEntries(FingerState& state) {
    if (mainTimeline_.empty()) return;
    auto& burst = mainTimeline_.front();
    // Counts the due entries from the front and stops at the first that is not. With times 1, 1
    // and 2.5 and the clock at 1.02, two are due. An entry exactly at the current time waits for
    // the next frame.
    std::size_t due = 0;
    while (due < burst.size() && burst[due].seconds < timeNow_) ++due;
    if (due == 0) return;
    // Actions may author or end things; fire from a list of their own (moved out of the burst) and drop the
    // fired entries in one step.
    auto firing = std::move(firing_);
    firing.assign(std::make_move_iterator(burst.begin()),
                  std::make_move_iterator(burst.begin() + static_cast<std::ptrdiff_t>(due)));
    // Erased before the calls, so an action that appends to this burst cannot disturb the erase or
    // have its new entry removed by it.
    burst.erase(burst.begin(), burst.begin() + static_cast<std::ptrdiff_t>(due));
    for (const auto& scheduled : firing) {
        // Read again for each entry, because the one before may have moved the camera. With a
        // stage width of 400 and the camera at x 20, a ratio of 0.25 gives world x 120.
        const auto& cam = state.cameraPosition();
        const double W = state.stageWidth();
        const auto& entry = scheduled.entry;
        fire(entry, entry.xRatio * W + cam.x, entry.y + cam.y);
    }
    firing.clear();
    firing_ = std::move(firing);  // kept for the next entries, its memory with it
}

// An entry may have an action, a class or both. The object is made after the action, so it finds
// whatever the action has set up.
void Level::fire(const TimelineEntry& entry, double x, double y) {
    if (entry.action) entry.action(x, y);
    if (!entry.cls) return;
    // The class value makes the object through its construction path: complete, and in the gameplay state.
    auto obj = entry.cls.create();
    if (!obj) return;
    obj->setPosition(x, y);
    auto* thing = dynamic_cast<Thing*>(obj.get());
    if (!thing) return;
    // In Survival the minions do not hold the burst, and since addBurstMinion is skipped they are
    // not offered to the challenge here either. Adornments are left out in both modes, so scenery
    // cannot delay the end of a burst.
    if (!isInfintyRun_ && !dynamic_cast<Adornment*>(thing)) addBurstMinion(*thing);
    if (entry.wave) entry.wave->addThing(*thing);
    if (entry.effect) giveEffect(*thing, entry.effect);
}

void Level::giveEffect(Thing& thing, const std::shared_ptr<IEffect>& effect) {
    if (auto* piece = dynamic_cast<Piece*>(&thing)) piece->addEffect(effect);
}

void Level::endBurst() {
    minionsInBurst_ = 0;
    timeNow_ = 0;
    ++burstsEnded_;
    // Sent before the burst is popped: listeners find it still counted in burstsLeft, though
    // burstsEnded already includes it.
    if (auto* signals = GameplayWorld::currentSignals()) signals->generatorHitSignal.dispatch();
    mainTimeline_.pop_front();
    // Popping the front shifts the other bursts down by one, so a selected index of 2 becomes 1
    // and still means the same burst.
    if (burstSelected_ > 0) --burstSelected_;
    updatesInBurst_.reset();
    // A challenge without endWithBurst carries on into the next burst.
    if (challengeNow && challengeNow->endWithBurst) forceFinishOfChallenge();
}

// Adds at most one dude per call. The wait starts at 0, so the first appears on the first call,
// and later ones follow after 0.1 to 0.5 seconds until the limit is reached.
void Level::generateCheeringDudes(FingerState& state, double dt, CrowdLook look) {
    if (numOfObservingDudes >= MAX_NUMBER_OF_OBSERVING_DUDES) return;
    countToAppearNextObservingDude -= dt;
    if (countToAppearNextObservingDude > 0) return;
    ++numOfObservingDudes;
    countToAppearNextObservingDude = 0.1 + eng::random01() * 0.4;
    const int edge = static_cast<int>(eng::randomIndex(4));
    const double W = state.stageWidth();
    const double H = state.stageHeight();
    // Starts as the centre of the view; each case then replaces the coordinate that runs along its
    // edge.
    Vector2D target(W / 2, H / 2);
    double distance = 0;
    switch (edge) {
        case 0:
            creationdudePos = Vector2D(-10, eng::random01() * H);
            // The first 10 pixels cover the gap outside the view, so a dude walking straight in
            // stops within the outer fifth of the width.
            distance = 10 + eng::random01() * 0.2 * W;
            // Keeps the aim away from the corners. With a height of 500, a dude starting at y 30
            // heads for y 100 and so walks inwards at a slant.
            target.y = std::clamp(creationdudePos.y, 0.2 * H, 0.8 * H);
            break;
        case 1:
            creationdudePos = Vector2D(eng::random01() * W, -10);
            distance = 10 + eng::random01() * 0.2 * H;
            target.x = std::clamp(creationdudePos.x, 0.2 * W, 0.8 * W);
            break;
        case 2:
            // Along the bottom, dudes start over the left 40% of the width, so the upper limit of
            // the clamp below does not come into play.
            creationdudePos = Vector2D(eng::random01() * 0.4 * W, H + 10);
            distance = 10 + eng::random01() * 0.2 * H;
            target.x = std::clamp(creationdudePos.x, 0.2 * W, 0.8 * W);
            break;
        default:
            creationdudePos = Vector2D(W + 10, eng::random01() * H);
            distance = 10 + eng::random01() * 0.2 * W;
            target.y = std::clamp(creationdudePos.y, 0.2 * H, 0.8 * H);
            break;
    }
    const double direction = 180 + creationdudePos.getAngle(target.x, target.y);
    // The points so far are relative to the view; adding the camera position turns the start into
    // a world point.
    const auto& cam = state.cameraPosition();
    Thing::create<ObservingDude>(ObservingDude::Settings{.x = cam.x + creationdudePos.x,
                                                         .y = cam.y + creationdudePos.y,
                                                         .direction = direction,
                                                         .distanceWalking = distance,
                                                         .look = look});
}

}  // namespace game
