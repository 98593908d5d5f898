/*
 * Runs the playable prologue: a scripted opening, then a loop that sends altars and spectators
 * until the villain's wish is granted. The timeline builds the scene once, and charging the first
 * wish button moves the state to WishLine. From then on each update feeds the crowd and, after
 * every delay, an altar whose row and kind come from draw(). Charging the villain's altar moves
 * the state to BossShow, which stops both streams. The devotee and the villain are looked up
 * through references on each use and may be gone.
 */
#include "game/levels/prologue/Prologue.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "game/FingerState.hpp"
#include "game/GameplayWorld.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/Thing.hpp"
#include "game/adornments/AdornSarcophagus.hpp"
#include "game/adornments/AdornTemplePillar.hpp"
#include "game/adornments/people/GoodDude.hpp"
#include "game/adornments/people/ObservingDude.hpp"
#include "game/adornments/people/SkipDude.hpp"
#include "game/adornments/people/bossIntro/WalkingBoss.hpp"
#include "game/background/ThemePrologue.hpp"
#include "game/items/BossAltar.hpp"
#include "game/items/WishAltarBase.hpp"
#include "game/items/WishButton.hpp"
#include "game/levels/ruins/Level1.hpp"

namespace game {

void Prologue::initLevel() {
    Level::initLevel();
    appearWithHUD = false;
    // A source set beforehand is kept. Without one the default must be in place before the first
    // update, because calling an empty std::function throws.
    if (!draw) draw = [] { return eng::random01(); };
}

void Prologue::fillThemes() {
    theme = std::make_shared<ThemePrologue>();
}

void Prologue::fillMinionTimeline() {
    // No title and no fade: the camera pans from the temple down to the ceremony floor.
    addTimelineCameraTarget(0, PAN_TARGET, PAN_TIME, "easeOut");
    addTimelineEntryFunction(0, {[this] { buildScene(); }, {.label = "ceremony", .holdsBurst = true}});
}

void Prologue::buildScene() {
    Thing::create<AdornSarcophagus>(SARCOPHAGUS_X, SARCOPHAGUS_Y);
    // The places come from the ruins level's own table, so moving a pillar there moves it here
    // too.
    for (const auto& p : Level1::TEMPLE_PILLARS) Thing::create<AdornTemplePillar>(p.x, p.y, true);

    auto devotee = Thing::create<GoodDude>(DEVOTEE_X, DEVOTEE_Y, DEVOTEE_HEADING);
    devotee->walk(DEVOTEE_HEADING);
    addBurstMinion(*devotee);
    goodGuy_ = devotee;

    auto firstWish = Thing::create<WishButton>();
    firstWish->setPosition(FIRST_WISH_X, FIRST_WISH_Y);
    firstWish->signalOnCharged.addOnce(guard(), [this] { setCurrentState(State::WishLine); });

    Thing::create<SkipDude>(SKIP_X, SKIP_Y);
    SoundSystemProxy::playBGM("bgm_prologue", "bgm_prologue_attack");
}

void Prologue::update(FingerState& state, double dt) {
    Level::update(state, dt);
    // The clock also runs before the wish line. If the first button is charged after more than
    // three seconds, the first altar comes on the next update.
    timeSinceGeneratedAltar_ += dt;
    if (currentState_ != State::WishLine) return;
    growCrowd(state, dt);
    if (timeSinceGeneratedAltar_ > ALTAR_GENERATION_DELAY) generateAltar();
}

void Prologue::setCurrentState(State next) {
    if (next == currentState_) return;
    currentState_ = next;
    auto* devotee = goodGuy();
    if (next == State::WishLine) {
        if (devotee) devotee->wishLineAppears();
    } else if (next == State::BossShow) {
        if (devotee) devotee->interruptSpeak();
        if (auto* villain = walkingBoss()) villain->hereTakeThis();
    }
}

GoodDude* Prologue::goodGuy() const {
    // The cast gives null both for a lost reference and for another type, so callers test the
    // result.
    return dynamic_cast<GoodDude*>(goodGuy_.get());
}

WalkingBoss* Prologue::walkingBoss() const {
    return dynamic_cast<WalkingBoss*>(walkingBoss_.get());
}

double Prologue::rowY(double row) {
    // A draw in [0, 1) becomes an offset in [-2, 2): row 438 with a draw of 0.75 gives 439.
    return row + (4 * draw() - ROW_JITTER);
}

void Prologue::generateAltar() {
    if (generateBossNext_) {
        generateBossNext_ = false;
        makeBossAltar(rowY(LOWER_ROW));
    } else if (draw() < chanceDown_) {
        const double y = rowY(LOWER_ROW);
        if (!isBossAlive_ && bossCanAppear_) generateBossNext_ = draw() < chanceToAppearBoss_;
        chanceDown_ = std::max(0.0, chanceDown_ - CHANCE_DOWN_FALL);
        makeWishAltar(y);
    } else {
        const double y = rowY(UPPER_ROW);
        generateBossNext_ = false;
        chanceDown_ = std::min(1.0, chanceDown_ + CHANCE_DOWN_RISE);
        makeWishAltar(y);
    }
    timeSinceGeneratedAltar_ = 0;
}

void Prologue::makeBossAltar(double y) {
    // Back to 0.6, so the next villain's chance has to be built up again by granted wishes.
    chanceToAppearBoss_ = START_CHANCE_BOSS;
    auto villain = std::dynamic_pointer_cast<WalkingBoss>(walkingBoss_.lock());
    if (!villain || villain->killed()) {
        // The first villain, or a new one once the last was removed.
        villain = Thing::create<WalkingBoss>();
        villain->setPosition(w / 2, Level::cameraPosition().y - VILLAIN_ABOVE);
        walkingBoss_ = villain;
    } else {
        villain->beg();
    }
    if (auto* devotee = goodGuy()) {
        devotee->interruptSpeak();
        devotee->dontSayAnythingAnymore();
    }
    auto altar = Thing::create<BossAltar>(
        villain, AltarBase::Settings{.x = ALTAR_FROM, .y = y, .toX = ALTAR_TO, .toY = y});
    if (auto* charged = altar->signalOnCharged())
        charged->addOnce(guard(), [this] { setCurrentState(State::BossShow); });
    // The flag follows the altar, not the villain: once the altar is destroyed another may be
    // drawn, and a villain still present then begs instead of being created anew.
    altar->addDestroyEvent(guard(), [this] { isBossAlive_ = false; });
    isBossAlive_ = true;
}

void Prologue::makeWishAltar(double y) {
    auto altar = Thing::create<WishAltarBase>(
        AltarBase::Settings{.x = ALTAR_FROM, .y = y, .toX = ALTAR_TO, .toY = y}, goodGuy());
    if (auto* charged = altar->signalOnCharged())
        charged->addOnce(guard(), [this] {
            // One granted wish opens the way for the villain, and each one halves the distance to
            // certainty: 0.6 becomes 0.8, then 0.9.
            bossCanAppear_ = true;
            chanceToAppearBoss_ = chanceToAppearBoss_ * 0.5 + 0.5;
        });
}

void Prologue::growCrowd(FingerState& state, double dt) {
    if (numOfObservingDudes >= MAX_NUMBER_OF_OBSERVING_DUDES) return;
    countToAppearNextObservingDude -= dt;
    if (countToAppearNextObservingDude > 0) return;
    ++numOfObservingDudes;
    // The next spectator comes 0.1 to 0.5 seconds later.
    countToAppearNextObservingDude = 0.1 + 0.4 * draw();
    const double W = state.stageWidth();
    const double H = state.stageHeight();
    // The clamp keeps a draw of exactly 1 from giving side 4.
    const auto side = std::min<int>(3, static_cast<int>(draw() * 4));
    Vector2D target;
    double walking = 0;
    switch (side) {
        case 0:
            // Each arrival from this side starts 6 to 12 percent of the height below the last.
            // With H = 500 and draws of 0.5 the step is 45, giving y = 345, then 390; the target
            // stays at or above 0.8 H.
            lastDistanceLeft_ += (0.06 + 0.06 * draw()) * H;
            creationdudePos = Vector2D(-10, 0.6 * H + lastDistanceLeft_);
            target = Vector2D(W / 2, std::min(creationdudePos.y, 0.8 * H));
            walking = 17 + 5 * draw();
            break;
        case 1:
            creationdudePos = Vector2D(0.4 * W * draw(), -10);
            target = Vector2D(std::max(creationdudePos.x, 0.2 * W), H / 2);
            // The sum grows with each arrival from this side, so later spectators get a longer
            // walk than earlier ones.
            lastDistanceUpLeft_ += draw();
            walking = 15 + lastDistanceUpLeft_;
            break;
        case 2:
            creationdudePos = Vector2D((0.6 + 0.4 * draw()) * W, -10);
            target = Vector2D(std::min(creationdudePos.x, 0.8 * W), H / 2);
            lastDistanceUpRight_ += draw();
            walking = 15 + lastDistanceUpRight_;
            break;
        default:
            lastDistanceRight_ += (0.06 + 0.06 * draw()) * H;
            creationdudePos = Vector2D(W + 10, 0.6 * H + lastDistanceRight_);
            target = Vector2D(W / 2, std::min(creationdudePos.y, 0.8 * H));
            walking = 17 + 5 * draw();
            break;
    }
    // Both points are relative to the view, so the heading needs no camera; the offset is added
    // below, when the spectator is placed in the world.
    const double heading = 180 + creationdudePos.getAngle(target.x, target.y);
    const auto& cam = state.cameraPosition();
    Thing::create<ObservingDude>(ObservingDude::Settings{.x = cam.x + creationdudePos.x,
                                                         .y = cam.y + creationdudePos.y,
                                                         .direction = heading,
                                                         .distanceWalking = walking,
                                                         .look = ObservingDude::Look::Clean});
}

}  // namespace game
