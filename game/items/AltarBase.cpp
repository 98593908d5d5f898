#include "game/items/AltarBase.hpp"

#include <cmath>
#include <utility>

#include "engine/core/Signal.hpp"
#include "game/items/AltarButton.hpp"
#include "game/physics/CollisionGroups.hpp"

namespace game {
namespace {

// Any altar's button charged: the sprinting altars run.
eng::Signal<>& someoneChargedSignal() {
    static eng::Signal<> signal;
    return signal;
}

}  // namespace

AltarBase::AltarBase(Key key, double x1, double y1, std::optional<double> x2, std::optional<double> y2,
                     OnOtherCharged onOtherCharged, std::optional<double> speed)
    : Thing(key, "altarBase"),
      movingSpeed(speed.value_or(DEFAULT_SPEED)),
      sprintWhenSomeoneIsPressed(onOtherCharged == OnOtherCharged::Sprint),
      x1_(x1),
      y1_(y1),
      x2_(x2),
      y2_(y2) {}

AltarBase::~AltarBase() {
    someoneChargedSignal().remove(sprintId_);
}

void AltarBase::initCollisionInfo() {
    Thing::initCollisionInfo();
    addCollisionGroup(CollisionGroups::ALTAR);
    addCollisionMask(CollisionGroups::FINGER);
}

void AltarBase::afterConstruct() {
    Thing::afterConstruct();
    setPosition(x1_, y1_);
    if (sprintWhenSomeoneIsPressed) sprintId_ = someoneChargedSignal().add(guard(), [this] { sprintAway(); });
}

AltarBase& AltarBase::attachAltarButton(std::shared_ptr<AltarButton> button) {
    altarButton = std::move(button);
    if (!altarButton) return *this;
    altarButton->setPosition(x(), y());
    chargedId_ = altarButton->signalOnCharged.add(guard(), [this] {
        kill();
        someoneChargedSignal().dispatch();
    });
    return *this;
}

void AltarBase::sprintAway() {
    if (!killed()) sprinting_ = true;
}

void AltarBase::update(double dt) {
    Thing::update(dt);
    if (killed()) return;
    if (sprinting_) {
        setPosition(x(), y() - SPRINT_SPEED * dt);
    } else if (x2_ || y2_) {
        const double tx = x2_.value_or(x());
        const double ty = y2_.value_or(y());
        const double dx = tx - x();
        const double dy = ty - y();
        const double dist = std::sqrt(dx * dx + dy * dy);
        const double speed = altarButton && altarButton->pressed() ? movingSpeedPressed : movingSpeed;
        const double step = speed * dt;
        if (dist <= step)
            setPosition(tx, ty);
        else if (dist > 0)
            setPosition(x() + dx / dist * step, y() + dy / dist * step);
    }
    if (altarButton && !altarButton->killed()) altarButton->setPosition(x(), y());
}

void AltarBase::destroy() {
    someoneChargedSignal().remove(sprintId_);
    Thing::destroy();
}

}  // namespace game
