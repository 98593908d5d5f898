/*
 * Runs a countdown that ends either in a rocket or in a cancellation. Once constructed, each
 * update moves and closes the danger marker, takes dt off the delay and, at zero, launches the
 * rocket, calls the launch callback and dies without reward. The master's death signal also leads
 * to die(), where a flag lets only the first call through. The alarm starts at the first update
 * and is stopped in destroy().
 */
#include "game/enemies/pieces/weapons/SpiritAttack.hpp"

#include "engine/framework/ClassRegistry.hpp"
#include "game/GameplayWorld.hpp"
#include "game/GlobalSignals.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/StageSize.hpp"
#include "game/powers/PowerSpiritAttackRocket.hpp"
#include "game/vfxs/VFXDangerIncoming.hpp"
#include "game/vfxs/VFXMessage.hpp"
#include "game/vfxs/VFXWorld.hpp"

namespace game {

SpiritAttack::SpiritAttack(Key key, const std::shared_ptr<Piece>& master, double cancelDamage, double delay,
                           std::function<void()> onLaunchAttack)
    : Piece(key, "spiritAttackTest"),
      masterAtStart_(master),
      cancelDamage_(cancelDamage),
      delayToAttack_(delay),
      delayToAttackMax_(delay),
      onLaunchAttack_(std::move(onLaunchAttack)) {}

void SpiritAttack::afterConstruct() {
    Piece::afterConstruct();
    // The master's death cancels the attack, except when the field is cleared: then it ends silently.
    if (masterAtStart_)
        masterAtStart_->signalDead().addOnce(guard(), [this] {
            auto* world = GameplayWorld::current();
            const auto* signals = world ? world->globalSignals() : nullptr;
            die(!(signals && signals->isClearingTheField()));
        });
    // The marker is created with this piece's reference and the full delay; update() keeps moving
    // and closing it through vfx_.
    vfx_ = VFX::make<VFXDangerIncoming>(ref(), delayToAttack_);
    vfx_->setGroup(MARKER_GROUP);
    setLifePoints(cancelDamage_);
    // The strong pointer was needed only to reach this point. Swapping it for the reference ends
    // this piece's share in owning its master, so parent() can later be null.
    parent_ = masterAtStart_;
    masterAtStart_.reset();
}

void SpiritAttack::die(bool reward) {
    // Several paths lead here: the master's signal, the end of the countdown and the Piece logic.
    // The first caller decides whether there is a reward, and later calls do nothing, so the
    // message and sound cannot come twice.
    if (dead_) return;
    dead_ = true;
    if (reward) {
        VFX::make<VFXMessage>(VFXMessage::Settings{.x = x(),
                                                   .y = y(),
                                                   .message = CANCEL_TEXT,
                                                   .color = CANCEL_COLOR,
                                                   .duration = CANCEL_DURATION,
                                                   .lockedInScreen = true});
        SoundSystemProxy::playSound(CANCEL_SOUND, std::nullopt, VFXWorld::panOf(x()));
    }
    Piece::die(reward);
}

void SpiritAttack::destroy() {
    // The alarm loops, so it has to be stopped by hand. The pointer is dropped too, so a repeated
    // call does not stop it again.
    if (alarm_) {
        alarm_->stop();
        alarm_.reset();
    }
    Piece::destroy();
}

void SpiritAttack::update(double dt) {
    // Forwarded hits that used up its life cancel it here, and the countdown still runs this once.
    Piece::update(dt);
    // A flag of its own, rather than a test of alarm_, means the sound is requested once whatever
    // playSound returned.
    if (!alarmed_) {
        alarmed_ = true;
        // Panned by x over the stage width as it stands; the sound layer clamps the pan.
        alarm_ = SoundSystemProxy::playSound(ALARM, ALARM_VOLUME, x() / StageSize::WIDTH);
    }
    if (vfx_) {
        vfx_->setPosition(x(), y());
        // The ratio goes from 0 towards 1: with a delay of 3 and 0.75 left it is 1 - 0.75 / 3 =
        // 0.75. It is set before dt is taken off, so the first update shows 0.
        vfx_->setClosedRatio(1 - delayToAttack_ / delayToAttackMax_);
    }
    delayToAttack_ -= dt;
    if (delayToAttack_ <= 0) {
        // With the master gone the rocket still flies, given an empty reference as its parent.
        Thing::create<PowerSpiritAttackRocket>(parent_.get() ? parent_.get()->ref() : eng::Ref<Thing>{},
                                               screenX(), screenY());
        if (onLaunchAttack_) onLaunchAttack_();
        die(false);
    }
}

void SpiritAttack::registerClass() {
    Thing::registerMaker<SpiritAttack>("SpiritAttack", [](const Vector2D& at) {
        std::shared_ptr<Piece> master;
        if (auto* world = GameplayWorld::current())
            if (Piece* found = searchNearestPiece(world->objectState(), at.x, at.y))
                master = std::static_pointer_cast<Piece>(found->ref().lock());
        if (!master) {
            master = Thing::create<Piece>();
            master->setPosition(at.x, at.y);
        }
        // Only the master is passed, so a spawned attack takes the default cancel damage of 1, the
        // default delay of 3 and no launch callback.
        return std::static_pointer_cast<eng::GameObject>(Thing::create<SpiritAttack>(master));
    });
}

}  // namespace game
