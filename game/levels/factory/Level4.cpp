/*
 * Builds a factory level as a column of rooms climbed from the bottom up. The constructor lists
 * the rooms; fillThemes turns their textures into the background order, and fillMinionTimeline
 * walks the same list to write a field clear, a camera climb and the entries of each room played.
 * Room functions run while the timeline is written, but the lambdas they add run when play reaches
 * them. State that several entries share therefore sits behind shared pointers.
 */
#include "game/levels/factory/Level4.hpp"

#include <array>
#include <utility>

#include "engine/anim/Clock.hpp"
#include "engine/anim/DelayedCall.hpp"
#include "engine/core/Random.hpp"
#include "game/CameraDirector.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Finger.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/adornments/AdornClosedTrap.hpp"
#include "game/adornments/AdornFactoryDoor.hpp"
#include "game/adornments/AdornFactoryWall.hpp"
#include "game/background/ThemeFactory.hpp"
#include "game/enemies/bosses/saw/CircleSaw.hpp"
#include "game/enemies/bosses/saw/DaddySawCommandCenter.hpp"
#include "game/enemies/bosses/saw/LongSaw.hpp"
#include "game/enemies/bosses/saw/SawLine.hpp"
#include "game/enemies/generators/Generator.hpp"
#include "game/enemies/generators/GeneratorPreMadeFunctions.hpp"
#include "game/enemies/minions/RobotoPizza.hpp"
#include "game/enemies/minions/RobotoPizzaPointlessGun.hpp"
#include "game/enemies/minions/RobotoPizzaStopped.hpp"
#include "game/enemies/minions/Robotocopter.hpp"
#include "game/enemies/minions/SuicideRoboto.hpp"
#include "game/enemies/minions/Turret.hpp"
#include "game/hud/HUD.hpp"
#include "game/items/AltarBase.hpp"
#include "game/items/AltarItemButton.hpp"
#include "game/items/BossButton.hpp"
#include "game/levels/Wave.hpp"
#include "game/levels/challenge/DontLiftYourFingerChallenge.hpp"
#include "game/levels/challenge/KillInBurstChallenge.hpp"
#include "game/levels/factory/DoorGate.hpp"
#include "game/levels/factory/TwoDoorRoom.hpp"
#include "game/powers/Power.hpp"
#include "game/utils/ArrayOperations.hpp"
#include "game/weapons/HoldBlue.hpp"
#include "game/weapons/HoldGreen.hpp"
#include "game/weapons/HoldRed.hpp"
#include "game/weapons/HoldWeapon.hpp"
#include "game/weapons/HoldYellow.hpp"
#include "game/weapons/TapBlue.hpp"
#include "game/weapons/TapGreen.hpp"
#include "game/weapons/TapRed.hpp"
#include "game/weapons/TapYellow.hpp"

namespace game {

namespace {

constexpr double W = StageSize::WIDTH;
using Door = eng::Ref<AdornFactoryDoor>;
using TF = ThemeFactory;

/// A door that still stands.
AdornFactoryDoor* standing(const Door& door) {
    // A Ref can come back empty, and a door that is still there may already be killed or dead, so
    // all three are tested. Null is what ends the turret room's door cycle.
    auto* d = door.get();
    return d && !d->killed() && !d->isDead() ? d : nullptr;
}

void afterSeconds(double seconds, std::weak_ptr<const void> guard, std::function<void()> what) {
    CustomRenderer::instance().gameClock().delayedCall(seconds, std::move(what))->bindTo(std::move(guard));
}

}  // namespace

// The entry that builds the gate fills door and traps; the one that closes it reads them. The side
// quest wave is made with the struct because it goes on the timeline before either entry has run.
struct Level4::EntryRoom {
    static constexpr double DOOR_LIFE = 20;
    Door door;
    std::array<eng::Ref<AdornClosedTrap>, 2> traps{};
    std::shared_ptr<Wave> sideQuest = std::make_shared<Wave>(1000, "SIDE QUEST");
};

// Shared by the gate, the start button and the challenge's finish handler. The lines stay empty
// until the button is charged, so a finish before that has only the door to destroy.
struct Level4::ClimbRoom {
    static constexpr double CLIMB_SECONDS = 22;
    // The lines' origin is this far below the view's top edge at the end of the climb. With a
    // length of 480 from y - 190, their straight run reaches down to y + 290.
    static constexpr double LINES_BELOW_TOP = 50;
    static constexpr double LINE_LENGTH = 480;
    /// Every this many seconds after the charge the next line of the shuffled list waits a third of an
    /// interval more, three times.
    static constexpr double RESHUFFLE = 6;
    Door door;
    std::vector<eng::Ref<SawLine>> lines{};
};

// Filled by the entry that builds the room and read by the one that starts the door cycle, a burst
// later. The door first opens 2 seconds after it shuts, stays open 1.5 and shut 3, so openings
// come at about 2, 6.5 and 11 seconds.
struct Level4::TurretRoom {
    static constexpr double FIRST_CYCLE = 2;
    static constexpr double OPEN_SECONDS = 1.5;
    static constexpr double SHUT_SECONDS = 3;
    static constexpr double SUICIDE_ABOVE = 20;
    Door door;
    std::vector<eng::Ref<AdornClosedTrap>> traps{};
};

Level4::Level4() {
    // Written before the base construction runs the hooks, which read the list.
    auto room = [this](void (Level4::*fn)(double)) { return [this, fn](double y) { (this->*fn)(y); }; };
    // Bottom room first, boss room last, as fillMinionTimeline expects. A room names one
    // background for each 240 of startPoint plus startToEndDistance: the entry room has 480 and
    // names two, and so does the saw climb with 240 and 240. Keep the two in step when changing a
    // room.
    rooms_ = {
        {"roomBegin", 0, room(&Level4::roomBegin), {TF::BG_PRE_ENTRY, TF::BG_ENTRY}, 2 * FactoryRoom::SCREEN},
        {"roomChangeHoldPower", 0, room(&Level4::roomChangeHoldPower), {TF::BG_CLEAN_BRAWN}},
        {"roomTwoDoorsPlusPizzas", 0, room(&Level4::roomTwoDoorsPlusPizzas), {TF::BG_IRONHEAD_GREEN}},
        {"roomCopters", 0, room(&Level4::roomCopters), {TF::BG_CLEAN_BRAWN}},
        {"roomCoptersChallenge", 0, room(&Level4::roomCoptersChallenge), {TF::BG_CLEAN_YELLOW}},
        {"roomTwoDoorsPlusDragons", 0, room(&Level4::roomTwoDoorsPlusDragons), {TF::BG_IRONHEAD_RED}},
        {"roomCoptersRedux", 0, room(&Level4::roomCoptersRedux), {TF::BG_CLEAN_BRAWN}},
        {"roomTurretsAndLasers", 0, room(&Level4::roomTurretsAndLasers), {TF::BG_IRONHEAD_GREEN}},
        {"roomHoldDownChallenge",
         FactoryRoom::SCREEN,
         room(&Level4::roomHoldDownChallenge),
         {TF::BG_CHALLENGE_SAW_1, TF::BG_CHALLENGE_SAW_2}},
        {"roomChangeHoldPower", 0, room(&Level4::roomChangeHoldPower), {TF::BG_CLEAN_BRAWN}},
        {"roomTwoDoorsPlusPizzasSecond",
         0,
         room(&Level4::roomTwoDoorsPlusPizzasSecond),
         {TF::BG_CLEAN_YELLOW}},
        {"roomTwoDoorsPlusGenerators", 0, room(&Level4::roomTwoDoorsPlusGenerators), {TF::BG_IRONHEAD_RED}},
        {"roomBoss", 0, room(&Level4::roomBoss), {TF::BG_BOSS}},
    };
}

Level4::~Level4() = default;

std::shared_ptr<HoldWeapon> Level4::standardHoldWeapon() const {
    return std::make_shared<HoldBlue>();
}

void Level4::initLevel() {
    Level::initLevel();
    appearWithHUD = true;
    // The entry room shows the title, once the camera has reached it.
    appearWithLevelTitle = false;
}

void Level4::fillClasses() {
    // The boss room makes it itself, at the room's y: the base's boss entry is not used.
    bossClass = Thing::classOf<DaddySawCommandCenter>();
}

void Level4::fillThemes() {
    factoryTheme_ = std::make_shared<ThemeFactory>();
    // Props stay locked until the last entry of a copter room lifts this.
    factoryTheme_->foregroundGenerationLocked = true;
    for (const auto& room : rooms_)
        for (const auto& texture : room.textures) factoryTheme_->addBackgroundToOrder(texture);
    theme = factoryTheme_;
}

// Walks the rooms with a running y that gets smaller as the level climbs. From a START_POSITION of
// 0, room 0 would begin at -480, room 1 at -720 and room 2 at -960. The list of starts is emptied
// first, so a second call does not add to the first one's.
void Level4::fillMinionTimeline() {
    Level::fillMinionTimeline();
    roomStarts_.clear();
    timeToGetToStart_ = TIME_TO_GET_TO_START;
    double position = START_POSITION;
    for (std::size_t i = 0; i < rooms_.size(); ++i) {
        const auto& room = rooms_[i];
        position -= room.startPoint;
        // Recorded for skipped rooms too. The burst is read from burstSelected() rather than taken
        // from i because the entry and turret rooms call nextBurst themselves and so use two
        // bursts each.
        roomStarts_.push_back({position, timeToGetToStart_, static_cast<std::size_t>(burstSelected())});
        // Rooms before firstRoom() write no entries, but their heights still count, so the first
        // room played lies at its usual y.
        if (i >= firstRoom()) {
            clearAndClimb(position, timeToGetToStart_);
            room.levelFunction(position);
            nextBurst();
        }
        // Only the saw climb has a distance here: the room after it starts 480 above the climb's
        // start, 240 for the climb and 240 for its own startPoint.
        position -= room.startToEndDistance;
        // True after the room before the last, index 11 of 13. The music stop lands after that
        // room's nextBurst, ahead of the boss room's clear and climb, and is left out when play
        // starts in the boss room. The new climb time then applies to the boss room alone.
        if (i + 1 == rooms_.size() - 1) {
            // The boss room opens in silence; its boss show brings the boss music.
            if (i + 1 > firstRoom())
                addTimelineEntryFunction(
                    0, {[] { SoundSystemProxy::stopBGM(MUSIC_STOP_FADE); }, {.label = "stopMusic"}});
            timeToGetToStart_ = TIME_TO_GET_TO_BOSS;
        }
    }
}

// The clear is written first, so that old powers and leftovers go before the camera moves on. The
// signals are tested because there may be no current world.
void Level4::clearAndClimb(double y, double seconds) {
    addTimelineEntryFunction(0, {[] {
                                     Power::destroyAll();
                                     if (auto* signals = GameplayWorld::currentSignals())
                                         signals->clearTheField();
                                 },
                                 {.label = "clearRoom"}});
    addTimelineCameraTarget(0, y, seconds, CLIMB_TRANSITION);
}

// ---- room 0: the entry ------------------------------------------------------------------------------------

void Level4::roomBegin(double y) {
    auto room = std::make_shared<EntryRoom>();
    entryRoom_ = room;
    addTimelineEntryFunction(0, {[room, y] {
                                     auto door = factory::DoorGate::single(W / 2, y, true);
                                     door->setLifePoints(EntryRoom::DOOR_LIFE);
                                     room->door = door;
                                     for (const double x : {W * 0.25, W * 0.75})
                                         Thing::create<RobotoPizzaStopped>()->setPosition(x, y + 40);
                                     room->traps = {Thing::create<AdornClosedTrap>(20, y + 60),
                                                    Thing::create<AdornClosedTrap>(140, y + 60)};
                                 },
                                 {.label = "entryGate"}});
    // The wave goes on the timeline while it is still empty. Its members join when the door
    // closes, as the surviving traps are turned.
    addTimelineWaveStart(0, room->sideQuest);
    addTimelineShowLevelTitle(2);
    addTimelineEntryFunction(0, {[] {
                                     if (auto* world = GameplayWorld::current())
                                         if (auto* hud = world->headsUpDisplay()) hud->appearEverything();
                                     SoundSystemProxy::playBGM(MUSIC);
                                 },
                                 {.label = "hudAndMusic"}});
    const auto pizza = Thing::classOf<RobotoPizza>();
    addTimelineEntry(1, {.cls = pizza, .xRatio = 0.38, .y = 0});
    addTimelineEntry(0, {.cls = pizza, .xRatio = 0.525, .y = 0});
    addTimelineEntry(1, {.cls = pizza, .xRatio = 0.38, .y = -20});
    addTimelineEntry(0, {.cls = pizza, .xRatio = 0.525, .y = -20});
    nextBurst();
    roomBeginDoorCloses(y);
}

void Level4::roomBeginDoorCloses(double /*y*/) {
    auto room = entryRoom_;
    addTimelineEntryFunction(0.5, {[this, room] {
                                       // The open door could be gone before this runs. One that is
                                       // left joins the burst only from here on.
                                       if (auto* door = room->door.get()) {
                                           door->close();
                                           addBurstMinion(*door);
                                       }
                                       // A trap killed while still closed is left out; what each
                                       // other one turns into is added to the side quest.
                                       for (auto& trap : room->traps)
                                           if (auto* t = trap.get(); t && !t->killed())
                                               room->sideQuest->addThing(*t->turnIntoTheRealThing());
                                   },
                                   {.label = "closeEntryDoor", .holdsBurst = true, .wave = room->sideQuest}});
    // Gunners enter at the left and cross straight to the right. The others come from the right,
    // dip to 130, rise back to 90 and leave on the left.
    const Trail right = {{250, 60}};
    const Trail left = {{110, 90}, {110, 130}, {50, 130}, {50, 90}, {-250, 90}};
    // Two groups of three pairs give twelve copters. Pairs are 0.3 apart, and the 0.6 after a
    // group adds to the next pair's 0.3, so the second group starts 0.9 after the first one's last
    // pair.
    for (int group = 0; group < 2; ++group) {
        auto l = std::make_shared<Wave>(1000);
        auto r = std::make_shared<Wave>(400);
        for (int pair = 0; pair < 3; ++pair) {
            addTimelineEntryFunction(
                0.3,
                createAHelicopterFunction(
                    {.originX = -20, .originY = 60, .trail = right, .wave = l, .kind = CopterKind::Gunner}));
            addTimelineEntryFunction(
                0, createAHelicopterFunction({.originX = 180, .originY = 90, .trail = left, .wave = r}));
        }
        addTimelineWaveStart(0, l);
        addTimelineWaveStart(0, r);
        delayTimeline(0.6);
    }
}

// ---- rooms 1 and 9: the weapon change ---------------------------------------------------------------------

void Level4::roomChangeHoldPower(double y) {
    // The choice of altars is made when the entry runs, not when the timeline is written, because
    // it depends on the weapon held at that moment.
    addTimelineEntryFunction(
        0, {[this, y] {
                // The door's centre falls between a quarter and three quarters of the width: a
                // roll of 0.2 gives 0.35.
                auto door = factory::DoorGate::single(W * (0.25 + eng::random01() * 0.5), y, false);
                door->setLifePoints(10);
                addBurstMinion(*door);
                auto* world = GameplayWorld::current();
                auto* finger = world ? world->finger() : nullptr;
                // Zero stands for no finger or no hold weapon; an offer is left out only when its
                // COLOR equals this value.
                const auto held = finger && finger->holdWeapon() ? finger->holdWeapon()->itemColor() : 0;
                struct Offer {
                    std::uint32_t color;
                    double fromX, toX, dy;
                    std::shared_ptr<HoldWeapon> (*make)();
                };
                // Blue and green slide in from the left to x 40, red and yellow from the right to
                // 120, at heights 100 and 150, so no two altars share a place. With blue held, the
                // upper left place stays empty.
                const Offer offers[] = {
                    {HoldBlue::COLOR, -40, 40, 100,
                     []() -> std::shared_ptr<HoldWeapon> { return std::make_shared<HoldBlue>(); }},
                    {HoldGreen::COLOR, -40, 40, 150,
                     []() -> std::shared_ptr<HoldWeapon> { return std::make_shared<HoldGreen>(); }},
                    {HoldRed::COLOR, 200, 120, 100,
                     []() -> std::shared_ptr<HoldWeapon> { return std::make_shared<HoldRed>(); }},
                    {HoldYellow::COLOR, 200, 120, 150,
                     []() -> std::shared_ptr<HoldWeapon> { return std::make_shared<HoldYellow>(); }},
                };
                for (const auto& offer : offers) {
                    if (offer.color == held) continue;
                    auto altar = Thing::create<AltarBase>(AltarBase::Settings{
                        .x = offer.fromX, .y = y + offer.dy, .toX = offer.toX, .toY = y + offer.dy});
                    altar->attachAltarButton(Thing::create<AltarItemButton>(offer.make()));
                }
            },
            {.label = "changeHoldPower", .holdsBurst = true}});
}

// ---- rooms 3 and 6: the copter rooms ----------------------------------------------------------------------

void Level4::roomCopters(double y) {
    copterRoom(y, TrapGrid::AllTraps);
}

void Level4::roomCoptersRedux(double y) {
    copterRoom(y, TrapGrid::ThreeTurrets);
}

void Level4::copterRoom(double y, TrapGrid grid) {
    // A shared slot: the later entries copy it while it is still empty and find the door in it
    // once the first entry has run.
    auto door = std::make_shared<Door>();
    addTimelineEntryFunction(
        0,
        {[this, door, y, grid] {
             // Made open and closed at once: it opens again before its closing clip is over.
             auto d = factory::DoorGate::single(W / 2, y, true);
             d->close();
             d->setLifePoints(2);
             addBurstMinion(*d);
             *door = d;
             // Six flags, two to a row, for the upper three rows. Shuffling three ones among them
             // gives exactly three turrets in random places.
             std::vector<int> turrets = {0, 0, 0, 0, 0, 0};
             if (grid == TrapGrid::ThreeTurrets) {
                 turrets = {1, 1, 1, 0, 0, 0};
                 ArrayOperations::randomSort(turrets);
             }
             const double columns[] = {W * INTRODUCTORY_TURRET_LEFT_X, W * INTRODUCTORY_TURRET_RIGHT_X + 1};
             for (int row = 0; row < 4; ++row) {
                 const double ty = y + INTRODUCTORY_TURRET_TOP_Y + row * INTRODUCTORY_TURRET_SPACE_Y;
                 for (int column = 0; column < 2; ++column) {
                     const double tx = columns[column];
                     // The fourth row is always traps. Testing row first also keeps the index in
                     // range: row 3 would ask for flags 6 and 7 of six. So the grid holds eight
                     // traps, or three turrets and five traps.
                     if (row < 3 && turrets[static_cast<std::size_t>(2 * row + column)] == 1)
                         Thing::create<Turret>(Turret::Settings{.x = tx, .y = ty});
                     else
                         Thing::create<AdornClosedTrap>(tx, ty);
                 }
             }
             for (const double py : {50, 80, 110, 140})
                 for (const double px : {W * 0.35, W * 0.65}) {
                     auto pizza = Thing::create<RobotoPizzaStopped>();
                     pizza->setPosition(px, y + py);
                     addBurstMinion(*pizza);
                 }
             Thing::create<AltarItemButton>(std::make_shared<TapRed>())->setPosition(W * 0.15, y + 220);
             Thing::create<AltarItemButton>(std::make_shared<TapGreen>())->setPosition(W * 0.85, y + 220);
             // The clearRoom entry destroyed the powers before the climb; this does it again now
             // that the room is set up.
             Power::destroyAll();
         },
         {.label = "copterRoom", .holdsBurst = true}});
    addTimelineEntryFunction(1, {[door] {
                                     if (auto* d = door->get()) d->open();
                                 },
                                 {.label = "openDoor"}});
    auto toRight = std::make_shared<Wave>(500);
    auto toLeft = std::make_shared<Wave>(500);
    // Seven copters go right and six left, 0.6 apart, so the string takes 7.8 seconds. The letter
    // picks both the side of the last trail point and the wave, which keeps each wave to one
    // direction.
    for (const char way : {'R', 'L', 'L', 'R', 'R', 'L', 'R', 'R', 'L', 'R', 'L', 'L', 'R'}) {
        const bool right = way == 'R';
        addTimelineEntryFunction(0.6,
                                 createAHelicopterFunction({.originX = 80,
                                                            .originY = -30,
                                                            .trail = {{80, 25}, {right ? 250.0 : -250.0, 25}},
                                                            .wave = right ? toRight : toLeft,
                                                            .kind = CopterKind::Gunner}));
    }
    addTimelineWaveStart(0, toRight);
    addTimelineWaveStart(0, toLeft);
    auto theme = factoryTheme_;
    addTimelineEntryFunction(1, {[door, theme] {
                                     // Props may appear from here on. The second copter room sets
                                     // this again, which changes nothing if the first was played.
                                     theme->foregroundGenerationLocked = false;
                                     if (auto* d = door->get()) d->close();
                                 },
                                 {.label = "unlockPropsAndCloseDoor"}});
}

// ---- room 7: turrets and lasers ---------------------------------------------------------------------------

void Level4::roomTurretsAndLasers(double y) {
    auto room = std::make_shared<TurretRoom>();
    turretRoom_ = room;
    addTimelineEntryFunction(
        0, {[room, y] {
                auto door = factory::DoorGate::single(W / 2, y, true);
                door->open();
                room->door = door;
                room->traps.clear();
                // Five turrets, 0.175 of the width apart, each with a trap one grid step below it.
                // Only the traps are remembered, because the next burst turns them.
                for (const double r : {0.15, 0.325, 0.5, 0.675, 0.85}) {
                    Thing::create<Turret>(Turret::Settings{.x = W * r, .y = y + INTRODUCTORY_TURRET_TOP_Y});
                    room->traps.emplace_back(Thing::create<AdornClosedTrap>(
                        W * r, y + INTRODUCTORY_TURRET_TOP_Y + INTRODUCTORY_TURRET_SPACE_Y));
                }
            },
            {.label = "turretRoom"}});
    addTimelineEntry(2, {.cls = Thing::classOf<SuicideRoboto>(), .xRatio = 0.495, .y = -20});
    nextBurst();
    roomTurretsAndLasersDoorCycle(y);
}

void Level4::roomTurretsAndLasersDoorCycle(double /*y*/) {
    auto room = turretRoom_;
    std::weak_ptr<const void> guardToken = guard();
    addTimelineEntryFunction(
        0, {[this, room, guardToken] {
                if (auto* door = room->door.get()) {
                    door->close();
                    door->setLifePoints(AdornFactoryDoor::LIFE);
                    addBurstMinion(*door);
                }
                for (auto& trap : room->traps)
                    if (auto* t = trap.get(); t && !t->killed()) t->turnIntoTheRealThing();
                // Open: a suicide robot comes out; shut again a while later; and so on until the door falls.
                auto cycle = std::make_shared<std::function<void()>>();
                *cycle = [room, guardToken, weakCycle = std::weak_ptr<std::function<void()>>(cycle)] {
                    auto* door = standing(room->door);
                    // The function holds itself weakly, since a strong copy inside it would keep
                    // it alive forever. The strong copy travels in the pending delayed call, so
                    // once the door has fallen and no call is left, the function is freed.
                    auto again = weakCycle.lock();
                    if (!door || !again) return;
                    door->open();
                    Thing::create<SuicideRoboto>()->setPosition(door->x(),
                                                                door->y() - TurretRoom::SUICIDE_ABOVE);
                    afterSeconds(TurretRoom::OPEN_SECONDS, guardToken, [room, guardToken, again] {
                        // The door may fall during the 1.5 seconds it is open, so it is looked up
                        // afresh.
                        auto* d = standing(room->door);
                        if (!d) return;
                        d->close();
                        afterSeconds(TurretRoom::SHUT_SECONDS, guardToken, [again] { (*again)(); });
                    });
                };
                // This first call owns the function once the entry has returned.
                afterSeconds(TurretRoom::FIRST_CYCLE, guardToken, [cycle] { (*cycle)(); });
            },
            {.label = "doorCycle", .holdsBurst = true}});
}

// ---- the two-door rooms: 2, 5, 10 and 11 ------------------------------------------------------------------

void Level4::roomTwoDoorsPlusPizzas(double y) {
    // The four two-door rooms hand TwoDoorRoom their settings when the entry runs. A field that is
    // not named keeps its default, so this room, naming only y, is the plain form.
    std::weak_ptr<const void> guardToken = guard();
    addTimelineEntryFunction(
        0, {[this, y, guardToken] { factory::TwoDoorRoom::start(*this, guardToken, {.y = y}); },
            {.label = "twoDoorsPlusPizzas", .holdsBurst = true}});
}

void Level4::roomTwoDoorsPlusDragons(double y) {
    std::weak_ptr<const void> guardToken = guard();
    addTimelineEntryFunction(0, {[this, y, guardToken] {
                                     factory::TwoDoorRoom::start(
                                         *this, guardToken,
                                         {.y = y, .sideFeed = factory::TwoDoorRoom::SideFeed::Dragons});
                                 },
                                 {.label = "twoDoorsPlusDragons", .holdsBurst = true}});
}

void Level4::roomTwoDoorsPlusPizzasSecond(double y) {
    std::weak_ptr<const void> guardToken = guard();
    addTimelineEntryFunction(
        0, {[this, y, guardToken] {
                factory::TwoDoorRoom::start(*this, guardToken,
                                            {.y = y,
                                             .doorLife = factory::TwoDoorRoom::DOOR_LIFE * 0.6,
                                             .laserAbove = 30,
                                             .suicideWithLaser = true,
                                             .openSeconds = 2.5,
                                             .groupAsksDoors = false});
                // Four turrets in two rows, mirrored about the middle and so between DoorGate's
                // door places at 0.25 and 0.75.
                for (const auto& [rx, dy] : {std::pair{0.41, 50.0}, {0.59, 50.0}, {0.4, 80.0}, {0.6, 80.0}})
                    Thing::create<Turret>(Turret::Settings{.x = W * rx, .y = y + dy});
                Thing::create<AltarItemButton>(std::make_shared<TapBlue>())->setPosition(W * 0.25, y + 190);
                Thing::create<AltarItemButton>(std::make_shared<TapGreen>())->setPosition(W * 0.5, y + 190);
                Thing::create<AltarItemButton>(std::make_shared<TapYellow>())->setPosition(W * 0.75, y + 190);
            },
            {.label = "twoDoorsPlusPizzasSecond", .holdsBurst = true}});
}

void Level4::roomTwoDoorsPlusGenerators(double y) {
    std::weak_ptr<const void> guardToken = guard();
    addTimelineEntryFunction(0, {[this, y, guardToken] {
                                     factory::TwoDoorRoom::start(
                                         *this, guardToken,
                                         {.y = y,
                                          .doorFeed = factory::TwoDoorRoom::DoorFeed::Catapult,
                                          .sideFeed = factory::TwoDoorRoom::SideFeed::None});
                                     for (const double rx : {0.4, 0.6})
                                         Thing::create<Turret>(Turret::Settings{.x = W * rx, .y = y + 50});
                                 },
                                 {.label = "twoDoorsPlusGenerators", .holdsBurst = true}});
    // The speed is captured by value, as the generator calls its function after pizzaGenerator has
    // returned. The position comes from the generator as arguments.
    auto pizzaGenerator = [](double velocityX) {
        return std::make_shared<Generator>(1, [velocityX](double x, double gy) {
            Thing::create<RobotoPizzaPointlessGun>(velocityX, 0)->setPosition(x, gy);
        });
    };
    // Each starts a fifth of the width outside the stage and its pizzas move inwards, at 30 or
    // -30. Heights 100 and 120 keep the two streams in separate lanes.
    addTimelineGenerator(1.5, pizzaGenerator(30), {.xRatio = -0.2, .y = 100});
    addTimelineGenerator(0, pizzaGenerator(-30), {.xRatio = 1.2, .y = 120});
}

// ---- room 4: the copter maze ------------------------------------------------------------------------------

void Level4::roomCoptersChallenge(double y) {
    auto door = std::make_shared<Door>();
    addTimelineEntryFunction(
        0, {[this, door, y] {
                struct Span {
                    double begin, end, dy;
                };
                // Walls of a maze, by height: at 40 there are gaps from 32 to 64 and from 96 to
                // 128, at 80 one gap from 56 to 104, and at 120 no gap. The trails below are drawn
                // through these gaps, so move both together.
                for (const Span s : {Span{0, 32, 40}, Span{64, 96, 40}, Span{128, 160, 40}, Span{0, 56, 80},
                                     Span{104, 160, 80}, Span{0, 160, 120}})
                    Thing::create<AdornFactoryWall>(s.begin, s.end, y + s.dy);
                auto d = factory::DoorGate::single(W / 2, y, true);
                addBurstMinion(*d);
                *door = d;
                // Blue three times in four.
                const auto blue = eng::ClassRef::of<TapBlue>("TapBlue");
                const std::vector<eng::ClassRef> taps = {blue, blue, blue,
                                                         eng::ClassRef::of<TapYellow>("TapYellow")};
                for (const auto& [dy, head] : {std::pair{185.0, 8.0}, {215.0, 3.0}}) {
                    auto generator = std::make_shared<Generator>(
                        0.1, GeneratorPreMadeFunctions::functionGenerateRandomAltars(taps, W * 2, y + dy));
                    generator->setPosition(-50, y + dy);
                    addBurstGenerator(generator);
                    // Different head starts, 8 and 3, keep the two rows of altars out of step.
                    generator->increaseTimeCount(head);
                }
            },
            {.label = "copterMaze", .holdsBurst = true}});
    // Trails 1 and 2 come from the top and mirror each other about x 80; 3 and 4 do the same from
    // the sides. Trail 1 passes the upper wall at x 56, in the gap from 32 to 64, and the next at
    // 72, in the gap from 56 to 104, then leaves to the left at height 100, above the closed wall.
    const Trail trails[] = {
        {{72, -20}, {72, 20}, {56, 20}, {56, 60}, {72, 60}, {72, 100}, {-50, 100}},
        {{88, -20}, {88, 20}, {104, 20}, {104, 60}, {88, 60}, {88, 100}, {210, 100}},
        {{-10, 20}, {40, 20}, {40, 60}, {-50, 60}},
        {{170, 20}, {120, 20}, {120, 60}, {210, 60}},
    };
    // Used only while the timeline is written, so it may capture by reference. Trails are numbered
    // from 1; the front point becomes the origin and the rest the trail.
    auto copter = [&](int trail) {
        const auto& points = trails[trail - 1];
        addTimelineEntryFunction(0.5,
                                 createAHelicopterFunction({.originX = points.front().x,
                                                            .originY = points.front().y,
                                                            .trail = Trail(points.begin() + 1, points.end()),
                                                            .holdsBurst = HoldsBurst::Yes}));
    };
    delayTimeline(2);
    // One copter on each trail first, 1.7 seconds apart (1.2 plus the copter's own 0.5), before
    // the challenge begins.
    copter(1);
    for (const int trail : {2, 3, 4}) {
        delayTimeline(1.2);
        copter(trail);
    }
    // The two runs that follow send 26 and 22 copters, 48 in all, so 13 can be missed and the 35
    // still reached.
    addTimelineChallenge(3.5, std::make_shared<KillInBurstChallenge>(Thing::classOf<Robotocopter>(), 35,
                                                                     "Kill 35 or more Robotocopters!"));
    for (const int trail : {1, 1, 3, 3, 3, 3, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 1, 4, 4, 1, 1, 1, 1, 1, 2})
        copter(trail);
    delayTimeline(1);
    for (const int trail : {2, 2, 3, 3, 3, 3, 1, 1, 1, 1, 4, 1, 2, 1, 2, 1, 4, 4, 4, 3, 3, 3}) copter(trail);
    // The door is a burst minion and nothing here closes it, so it is destroyed 3 seconds after
    // the last copter, if it is still there.
    addTimelineEntryFunction(3, {[door] {
                                     if (auto* d = door->get()) d->die(false);
                                 },
                                 {.label = "doorDies"}});
}

// ---- room 8: the saw climb --------------------------------------------------------------------------------

void Level4::roomHoldDownChallenge(double y) {
    auto room = std::make_shared<ClimbRoom>();
    addTimelineEntryFunction(0, {[this, room, y] {
                                     // The gate stands at the top of the climb, one screen above
                                     // the room's start. It is made open and shut at once.
                                     auto d = factory::DoorGate::single(W / 2, y - FactoryRoom::SCREEN, true);
                                     d->close();
                                     addBurstMinion(*d);
                                     room->door = d;
                                 },
                                 {.label = "climbGate", .holdsBurst = true}});
    auto challenge =
        std::make_shared<DontLiftYourFingerChallenge>("Press the button and DON'T LIFT YOUR FINGER!");
    // However it finishes, the door and the lines end with it.
    challenge->signalOnFinish.add(guard(), [room] {
        // The door may already be gone, and there are no lines if the challenge ends before the
        // climb.
        if (auto* d = room->door.get()) d->die(false);
        for (auto& line : room->lines)
            if (auto* l = line.get(); l && !l->killed()) l->die(false);
    });
    addTimelineChallenge(1, challenge);
    std::weak_ptr<const void> guardToken = guard();
    addTimelineEntryFunction(
        2.5, {[challenge, room, y, guardToken] {
                  auto altar = Thing::create<AltarBase>(
                      AltarBase::Settings{.x = -30, .y = y + 160, .toX = 80, .toY = y + 160});
                  auto button = Thing::create<BossButton>();
                  altar->attachAltarButton(button);
                  challenge->setStartButton(button);
                  // Charging the button starts the climb; until then neither the camera moves nor
                  // a saw line exists.
                  button->signalOnCharged.add(guardToken, [room, y, guardToken] {
                      auto* world = GameplayWorld::current();
                      // Keeps the camera's x and raises it by one SCREEN, the same distance the
                      // room list gives this room as startToEndDistance, so the two have to change
                      // together.
                      if (auto* camera = world ? world->cameraDirector() : nullptr)
                          camera->tweenTo(camera->x(), y - FactoryRoom::SCREEN, ClimbRoom::CLIMB_SECONDS,
                                          eng::Transition(std::string_view("easeOut")));
                      const double lineY = y - FactoryRoom::SCREEN + ClimbRoom::LINES_BELOW_TOP;
                      auto first = createStraightSawLine(20, lineY, ClimbRoom::LINE_LENGTH, true, false);
                      auto second = createStraightSawLine(140, lineY, ClimbRoom::LINE_LENGTH, false, true);
                      second->rotateToRight = false;
                      // Head starts of none, one third and two thirds of the interval spread the
                      // three lines' saws evenly over it.
                      second->addTimeCount(SAW_INTERVAL / 3);
                      auto third = createStraightSawLine(80, lineY, ClimbRoom::LINE_LENGTH, false, false);
                      third->addTimeCount(SAW_INTERVAL * 2 / 3);
                      room->lines = {first, second, third};
                      // A third of an interval more for the lines in a random order changes their turns.
                      auto order = room->lines;
                      ArrayOperations::randomSort(order);
                      // The extra thirds come at 6, 12 and 18 seconds, inside the 22 second climb.
                      // Each line gets one, so after the last the lines stand to each other as at
                      // the start, while in between two of them can fall in step.
                      for (std::size_t i = 0; i < order.size(); ++i)
                          afterSeconds(ClimbRoom::RESHUFFLE * static_cast<double>(i + 1), guardToken,
                                       [line = order[i]] {
                                           if (auto* l = line.get(); l && !l->killed())
                                               l->addTimeCount(SAW_INTERVAL / 3);
                                       });
                  });
              },
              {.label = "startButton"}});
}

std::shared_ptr<SawLine> Level4::createStraightSawLine(double x, double y, double length, bool fromLeft,
                                                       bool curved) {
    // Path points are relative to the line's position: 180 to one side, then in to x 0 and
    // straight down. From the left with length 480 that is (-180, 0), (0, 0), (0, 480); curved
    // from the right it is (180, 0), (180, 60), (0, 60), (0, 480).
    const double side = fromLeft ? -180 : 180;
    std::vector<Vector2D> path = {{side, 0}};
    if (curved) path.emplace_back(side, 60);
    path.emplace_back(0, curved ? 60 : 0);
    path.emplace_back(0, length);
    auto line = Thing::create<SawLine>(SawLine::Settings{
        .path = std::move(path), .generationInterval = SAW_INTERVAL, .returnNextSawClassVectorFunction = [] {
            // The draw happens inside the callback, so the kind is chosen afresh on each call
            // instead of once for the line. The vector holds a single class.
            return std::vector<eng::ClassRef>{eng::random01() < CIRCLE_SAW_CHANCE
                                                  ? Thing::classOf<CircleSaw>()
                                                  : Thing::classOf<LongSaw>()};
        }});
    line->setLineDuration(SAW_LINE_DURATION);
    line->setPosition(x, y);
    return line;
}

// ---- room 12: the boss ------------------------------------------------------------------------------------

void Level4::roomBoss(double y) {
    // The boss is made when its entry runs, at the room's own y, then both added to the burst and
    // assigned as the level's boss.
    addTimelineEntryFunction(0, {[this, y] {
                                     auto boss = Thing::create<DaddySawCommandCenter>(y);
                                     addBurstMinion(*boss);
                                     assignBoss(boss);
                                 },
                                 {.label = "boss", .holdsBurst = true}});
}

}  // namespace game
