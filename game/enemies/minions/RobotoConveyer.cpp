#include "game/enemies/minions/RobotoConveyer.hpp"

#include <cmath>
#include <utility>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/Shadow.hpp"
#include "game/enemies/minions/MinionParts.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/enemies/pieces/behaviours/IBehaviour.hpp"
#include "game/enemies/pieces/effects/VulnerableEffect.hpp"

namespace game {

RobotoConveyer::RobotoConveyer(Key key, const Settings& settings)
    : Piece(key, "Conveyer"),
      lines_(settings.lines),
      columns_(settings.columns),
      bodyName_(settings.bodyName),
      clipName_(settings.clipName),
      shouldBeX_(settings.x),
      shouldBeY_(settings.y),
      behaviour_(settings.behaviour) {}

RobotoConveyer::~RobotoConveyer() = default;

void RobotoConveyer::initThing() {
    Piece::initThing();
    setPeName(bodyName_);
    runAwayAcceleration_ = RUN_AWAY_ACCELERATION;
    runAwaySpeed_ = 0;
}

void RobotoConveyer::initViews() {
    addView(FingerAssets::getImageOrClip(clipName_, FPS));
}

void RobotoConveyer::afterConstruct() {
    Piece::afterConstruct();
    setGroup(GROUP);
    if (auto s = enableShadow(MinionParts::firstTexture(clipName_))) {
        s->rotating = true;
        s->setObjectDistFromGround(SHADOW_HEIGHT);
    }
    slots_.assign(static_cast<std::size_t>(lines_), {});
    for (int l = 0; l < lines_; ++l) {
        auto& line = slots_[static_cast<std::size_t>(l)];
        line.reserve(static_cast<std::size_t>(columns_));
        for (int c = 0; c < columns_; ++c)
            line.push_back(mountSlot({.offsetX = getOffsetX(c), .offsetY = getOffsetY(l)}));
    }
    Thing::setScreenX(shouldBeX_);
    Thing::setScreenY(shouldBeY_);
    if (behaviour_) {
        behaviour_->startBehaviour(*this);
        if (behaviour_->isOnlyStart()) behaviour_.reset();
    }
    disableCollisions();
    setLifePoints(2.0 * lines_);
    setScorePoints(100 * lines_);
}

double RobotoConveyer::getOffsetX(int column) const {
    return (column - (columns_ - 1) / 2.0) * SLOT_WIDTH;
}

double RobotoConveyer::getOffsetY(int line) const {
    return (line - (lines_ - 1) / 2.0) * -SLOT_WIDTH;
}

PieceSlot& RobotoConveyer::slot(int line, int column) const {
    return *slots_.at(static_cast<std::size_t>(line)).at(static_cast<std::size_t>(column));
}

RobotoConveyer& RobotoConveyer::attachPiece(int line, int column, const std::shared_ptr<Piece>& piece) {
    slot(line, column).attachPiece(piece);
    piece->disableShadow();
    ++nPieces_;
    // Heard only while the carrier lives (its guard) and is in the game it was in (its generation, as a Ref
    // reads it); a pointer and a number fit in the function itself.
    piece->addDestroyEvent(guard(), [this, generation = refGeneration()] {
        if (refGeneration() == generation) onRiderGone();
    });
    return *this;
}

RobotoConveyer& RobotoConveyer::attachThing(int line, int column, const std::shared_ptr<Thing>& thing) {
    thing->disableShadow();
    if (thing->group() <= group()) thing->setGroup(group() + 1);
    attachedThings_.push_back({thing->ref(), getOffsetX(column), getOffsetY(line)});
    return *this;
}

void RobotoConveyer::onRiderGone() {
    if (--nPieces_ > 0 || runAway_) return;
    runAway_ = true;
    enableCollisions();
    addEffect(VulnerableEffect::shared());
    dropBehaviour();
}

void RobotoConveyer::dropBehaviour() {
    if (!behaviour_) return;
    behaviour_->finishBehaviour();
    behaviour_.reset();
}

void RobotoConveyer::update(double dt) {
    Piece::update(dt);
    if (behaviour_) behaviour_->behave(dt);
    timeSinceBorn_ += dt;
    Thing::setScreenX(shouldBeX_ + std::sin(5 * timeSinceBorn_));
    Thing::setScreenY(shouldBeY_ + HOVER_HEIGHT * std::sin(timeSinceBorn_));
    if (runAway_) {
        runAwaySpeed_ += runAwayAcceleration_ * dt;
        shouldBeY_ += runAwaySpeed_ * dt;
    }
    for (const auto& attached : attachedThings_)
        if (auto* t = attached.thing.get()) t->setPosition(x() + attached.x, y() + attached.y);
}

void RobotoConveyer::die(bool reward) {
    Piece::die(reward);
    const auto attached = std::move(attachedThings_);
    attachedThings_.clear();
    for (const auto& a : attached)
        if (auto* t = a.thing.get()) t->die(reward);
}

void RobotoConveyer::handleBeginContactWithFinger(Finger& finger) {
    if (runAway_) {
        die(true);
        return;
    }
    Piece::handleBeginContactWithFinger(finger);
}

}  // namespace game
