/*
 * Ties a boss figure to the charge of the button on an altar. Each update turns the button's
 * charged ratio into a vertical offset for the boss and, far enough along, into his rejoicing.
 * Button and boss are looked up afresh for each use and either may be missing. The spawn maker
 * finds or creates the boss, builds the altar around him and links his closing scene to the
 * altar's charge signal.
 */
#include "game/items/BossAltar.hpp"

#include <cmath>
#include <numbers>

#include "engine/framework/ClassRegistry.hpp"
#include "engine/framework/State.hpp"
#include "game/GameplayWorld.hpp"
#include "game/adornments/people/bossIntro/WalkingBoss.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/items/BossButton.hpp"

namespace game {

BossAltar::BossAltar(Key key, const std::shared_ptr<WalkingBoss>& walkingBoss, const Settings& settings)
    : AltarBase(key, staying(settings)), bossAtStart_(walkingBoss) {}

void BossAltar::initThing() {
    AltarBase::initThing();
    animNameMoving = "img_altar_base_boss_moving";
    animNameDestroyed = "img_altar_base_boss_destroyed";
    // Touching it does not slow it down.
    movingSpeedPressed = SPEED;
    movingSpeedUnpressed = SPEED;
}

void BossAltar::afterConstruct() {
    AltarBase::afterConstruct();
    if (bossAtStart_) boss_ = bossAtStart_->ref();
    // The shared pointer only carries the boss from the constructor to this hook; from here on the
    // altar knows him through boss_ alone. A null boss leaves boss_ empty.
    bossAtStart_.reset();
    attachAltarButton(Thing::create<BossButton>());
    setGroup(GROUP);
}

BossButton* BossAltar::button() const {
    auto b = altarButton();
    // A killed button counts as gone even if the base still returns it, and a button of another
    // class gives null too. The raw pointer does not keep the button alive, so callers use it at
    // once.
    return b && !b->killed() ? dynamic_cast<BossButton*>(b.get()) : nullptr;
}

WalkingBoss* BossAltar::boss() const {
    return dynamic_cast<WalkingBoss*>(boss_.get());
}

void BossAltar::update(double dt) {
    AltarBase::update(dt);
    // Starts from zero on each update, so the boss drops back to his normal place when the charge
    // is lost or the button is gone. Half charged, he is moved by 20 * 0.5 = 10.
    double extra = 0;
    if (auto* b = button()) {
        extra = DIST_TO_ALTAR * b->chargedRatio();
        // With the 1.5 s charge of BossButton this holds after 0.375 s, and yesYesYes is then
        // called on every update, not just once.
        if (b->chargedRatio() > REJOICE_RATIO)
            if (auto* villain = boss()) villain->yesYesYes();
    }
    if (auto* villain = boss()) villain->positionYExtra = extra;
}

void BossAltar::leaveDeadStuff() {
    auto* pool = Factories::vfxExplosionFactory;
    if (!pool) return;
    const double h = rotation() * std::numbers::pi / 180;
    // The two sides lie opposite each other on an ellipse around the altar. At rotation 0 they are
    // at x plus and minus CARRIER_OFFSET_X, at 90 degrees at y plus and minus CARRIER_OFFSET_Y.
    // Without a pool nothing is left behind.
    for (const double side : {1.0, -1.0}) {
        PoolObjectParams record;
        record.x = x() + side * std::cos(h) * CARRIER_OFFSET_X;
        record.y = y() + side * std::sin(h) * CARRIER_OFFSET_Y;
        record.group = group();
        pool->get(record);
    }
}

void BossAltar::registerClass() {
    Thing::registerMaker<BossAltar>("BossAltar", [](const Vector2D& at) {
        std::shared_ptr<WalkingBoss> villain;
        // The loop does not stop at the first match, so with several live bosses the last one in
        // the list is taken. Without a world the search is skipped and a new boss is made.
        if (auto* world = GameplayWorld::current())
            for (const auto& o : world->objectState().objects())
                if (auto found = std::dynamic_pointer_cast<WalkingBoss>(o); found && !found->killed())
                    villain = found;
        if (!villain) {
            villain = Thing::create<WalkingBoss>();
            villain->setScreenY(-20);
        } else {
            villain->beg();
        }
        auto altar = Thing::create<BossAltar>(villain, Settings{.x = at.x, .y = at.y});
        // The closing scene starts with the charge, as the prologue has it.
        std::weak_ptr<Thing> who = villain;
        // The handler holds the boss weakly, so the signal does not keep him alive, and does
        // nothing if he is gone by then.
        if (auto* charged = altar->signalOnCharged())
            charged->addOnce(villain->guard(), [who] {
                if (auto v = std::static_pointer_cast<WalkingBoss>(who.lock())) v->hereTakeThis();
            });
        return std::static_pointer_cast<eng::GameObject>(altar);
    });
}

}  // namespace game
