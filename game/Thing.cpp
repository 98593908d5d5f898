/*
 * Gives a game object its picture, physics body, life, hit effects and shadow. Construction has
 * two steps: the constructor makes an empty holder sprite, then finish runs construct, which calls
 * the set-up hooks in order and shows the first view. After that the object's own position leads,
 * and the setters copy it to the body. Each update handles the screen entry and exit, the shadow,
 * death and the effects. At the end destroy releases the body and tells the listeners, while a
 * pooled object is only switched off in onRemoved and set up again by initialize.
 */
#include "game/Thing.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <stdexcept>
#include <utility>

#include "engine/core/NameTable.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/Space.hpp"
#include "game/CustomRenderer.hpp"
#include "game/GameplayWorld.hpp"
#include "game/Shadow.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "game/physics/EngineCategoryRegistry.hpp"
#include "game/physics/PhysicsData.hpp"
#include "game/utils/ClassOperations.hpp"

namespace game {

Thing::Thing(Key /*key*/, std::string_view name, std::shared_ptr<const eng::Params> params, Adding adding)
    : eng::GameObject(name),
      ctorParams_(std::move(params)),
      adding_(adding),
      originalX_(GameplayWorld::UNINITIALIZED),
      originalY_(GameplayWorld::UNINITIALIZED) {
    // The holder is the object's view for its whole life; the pictures come and go as its child,
    // so changing a picture leaves the object's own view in place.
    holder_ = std::allocate_shared<eng::Sprite>(eng::RecyclingAllocator<eng::Sprite>{});
    setView(holder_);
}

Thing::~Thing() {
    // Covers objects that go without destroy. After destroy it does nothing, because body_ is
    // already null.
    releaseBody();
}

void Thing::releaseBody() {
    // Let go first: the contacts the body's end delivers may move this object, which must not reach the gone
    // body.
    auto* body = std::exchange(body_, nullptr);
    if (body && space_) space_->destroy(*body);
}

// Runs outside the constructor because construct needs the shared pointer that owns the object,
// and that exists only once the constructor has returned.
void Thing::finish(const std::shared_ptr<Thing>& thing) {
    thing->construct(thing);
    thing->afterConstruct();
}

std::string Thing::unqualifiedName(const std::type_info& type) {
    return ClassOperations::unqualifiedName(type);
}

bool Thing::knowClassName(const std::type_info& type) {
    eng::NameTable::intern(ClassOperations::unqualifiedName(type));
    return true;
}

std::shared_ptr<Thing> Thing::spawn(std::string_view className, double px, double py) {
    const auto* type = eng::ClassRegistry<eng::GameObject>::instance().find(className);
    // Null for a name that is not registered, and below also for a registered class that is not a
    // Thing.
    if (!type) return nullptr;
    auto thing = std::dynamic_pointer_cast<Thing>(type->createAt(px, py));
    if (!thing) return nullptr;
    // Placed again after creation: construct takes an object at (0, 0) for one not placed and
    // moves it out of view, so a spawn at the origin needs this.
    thing->setPosition(px, py);
    return thing;
}

eng::Ref<Thing> Thing::ref() const {
    return eng::Ref<Thing>(self_.lock());
}

void Thing::construct(const std::shared_ptr<Thing>& self) {
    // Comes first, so that the hooks below can already hand out ref().
    self_ = self;
    initThing();
    initCollisionInfo();
    // addView and changeView throw until this is set, so views may be added from initViews on, not
    // in the two hooks before it.
    viewsReady_ = true;
    initViews();
    build(ctorParams_);
    if (!views_.empty()) changeView(0);
    setUpdatesOn(true);
    // Placed nowhere: start left of the view, past any subclass setter.
    if (x() == 0 && y() == 0) {
        eng::GameObject::setX(OFF_VIEW_X);
        syncBody();
    }
    // Only the default name is replaced; a name that a subclass has set stays.
    if (className() == "GameObject") setClassName(ClassOperations::getClassName(*this));
    if (adding_ == Adding::ToState) {
        if (auto* world = GameplayWorld::current()) world->addThing(self);
    }
}

void Thing::initThing() {
    setGroup(static_cast<int>(DEFAULT_GROUP));
    // Zero means not measured yet: update fills it in from the size of the shown view.
    outOfScreenDestructionDistance_ = 0;
}

void Thing::initialize(const eng::Params* params) {
    eng::GameObject::initialize(params);
    if (auto* r = eng::paramsAs<PoolObjectParams>(params)) {
        eng::applyIf(r->radius, radius_);
        eng::applyIf(r->width, width_);
        eng::applyIf(r->height, height_);
        if (r->screenX) setScreenX(*r->screenX);
        if (r->screenY) setScreenY(*r->screenY);
    }
    // From here on the state of one life is reset, so a pooled object enters the screen, waits its
    // two frames and can join the warnings again like a new one.
    armOnEnterScreen_ = true;
    outOfScreenDestroyEnabled_ = false;
    hasBeenOnScreen_ = false;
    firstFrameDelay_ = false;
    secondFrameDelay_ = false;
    addedToWarning_ = false;
    // A pooled object drawn again comes back into the world where the record put it.
    if (body_ && pool()) {
        syncBody();
        enableCollisions();
    }
}

Thing& Thing::addToHudWarning() {
    if (addedToWarning_) return *this;
    addedToWarning_ = true;
    if (auto* world = GameplayWorld::current()) world->addToHudWarning(*this);
    return *this;
}

bool Thing::isInGame() const {
    return !killed() && visible() && isActive_;
}

namespace {
Vector2D cameraPosition() {
    auto* world = GameplayWorld::current();
    // Without a world the camera counts as standing at the origin, so screen and world positions
    // are the same. With the camera at x 100, screen x 20 means world x 120.
    return world ? world->cameraPosition() : Vector2D{};
}
}  // namespace

double Thing::screenX() const {
    return x() - cameraPosition().x;
}
double Thing::screenY() const {
    return y() - cameraPosition().y;
}
void Thing::setScreenX(double v) {
    setX(v + cameraPosition().x);
}
void Thing::setScreenY(double v) {
    setY(v + cameraPosition().y);
}

eng::Signal<>::Id Thing::addDestroyEvent(std::function<void()> whatToDo) {
    return signalDestroyed_.addOnce(std::move(whatToDo));
}
eng::Signal<>::Id Thing::addDestroyEvent(std::weak_ptr<const void> guard, std::function<void()> whatToDo) {
    return signalDestroyed_.addOnce(std::move(guard), std::move(whatToDo));
}
void Thing::removeDestroyEvent(eng::Signal<>::Id id) {
    signalDestroyed_.remove(id);
}
eng::Signal<>::Id Thing::addScoreEvent(std::function<void()> whatToDo) {
    return signalScore_.addOnce(std::move(whatToDo));
}
eng::Signal<>::Id Thing::addScoreEvent(std::weak_ptr<const void> guard, std::function<void()> whatToDo) {
    return signalScore_.addOnce(std::move(guard), std::move(whatToDo));
}

bool Thing::inCamera(double margin) const {
    auto* world = GameplayWorld::current();
    // Without a world everything counts as in view, so update does not kill objects for leaving
    // the screen.
    return world ? world->isInCamera(x(), y(), margin) : true;
}

// The two delay flags count frames. The first update only sets firstFrameDelay_; the second files
// the view in its group, measures it and may report the first appearance; from the third on the
// group is left alone. Effects also begin with the second update.
void Thing::update(double dt) {
    eng::GameObject::update(dt);
    if (firstFrameDelay_) {
        if (!secondFrameDelay_) setGroup(group());  // files the view anew in its group
        auto view = shownView();
        // The larger side becomes the margin, so a 16 by 24 view must be 24 pixels past the
        // camera's edge before it counts as gone. A distance set by hand is kept, and NaN asks for
        // a measurement like zero does.
        if (view && (outOfScreenDestructionDistance_ == 0 || std::isnan(outOfScreenDestructionDistance_)))
            outOfScreenDestructionDistance_ = std::max(view->width(), view->height());
        if (!hasBeenOnScreen_ && inCamera(outOfScreenDestructionDistance_)) {
            hasBeenOnScreen_ = true;
            onFirstAppearanceToScreen();
            // Armed only after the object has been seen, so one that spawns outside the screen is
            // not killed before it comes in.
            if (armOnEnterScreen_) outOfScreenDestroyEnabled_ = true;
        }
    }
    const double margin = std::isnan(outOfScreenDestructionDistance_) ? 0 : outOfScreenDestructionDistance_;
    if (outOfScreenDestroyEnabled_ && !inCamera(margin)) kill();
    if (shadow_) updateShadow();
    // Death is decided here, not in hit, so life that ran out since the last update ends the
    // object now.
    if (life_ <= 0) {
        life_ = 0;
        die(true);
    }
    if (enableEffectsUpdate_ && firstFrameDelay_) effectsUpdate(dt);
    if (firstFrameDelay_) secondFrameDelay_ = true;
    firstFrameDelay_ = true;
}

// The body follows the object, never the other way round: each setter that moves or turns the
// object must end here, or its collisions stay at the old place.
void Thing::syncBody() {
    if (body_)
        body_->setTransform(static_cast<float>(x()), static_cast<float>(y()), static_cast<float>(rotation()));
}

void Thing::updateShadow() {
    if (!shadow_) return;
    shadow_->setPosition(x(), y());
    shadow_->updateShadow();
}

void Thing::score() {
    // Sent even when the object is worth no points; only the score itself needs a positive value.
    signalScore_.dispatch();
    if (pointsForKill_ > 0)
        if (auto* world = GameplayWorld::current()) world->addScore(pointsForKill_, x(), y());
}

bool Thing::hit(double value, double chargeValue) {
    life_ -= value;
    effectFlash();
    effectDistort(effectDistortForceDefault_, HIT_SHAKE_TIME, EFFECT_DISTORT_SHAKE);
    if (auto* world = GameplayWorld::current()) world->chargeTap(chargeValue);
    onHurtVFX(value);
    // Reports that life has run out but does not kill; update does that. With 3 life, a hit of 1
    // leaves 2 and returns false.
    return life_ <= 0;
}

void Thing::die(bool reward) {
    // Already dead this frame (a part shot as its base falls): paid and counted once.
    if (reward && !killed()) score();
    kill();
    disableShadow();
    onDieVFX();
    signalDead_.dispatch();
}

void Thing::effectFlash(std::uint32_t color, double duration) {
    colorNow_ = color & RGB_MASK;
    auto ch = [](std::uint32_t c, int shift) { return static_cast<double>((c >> shift) & 0xFF); };
    // Speeds per second for each channel, from the flash colour back to the user colour. Flashing
    // 0xFF0000 over 0xFFFFFF for 0.5 seconds gives 0 for red and 510 for green and blue. The
    // duration divides, so it must be above zero.
    flashIncreaseR_ = (ch(userColor_, 16) - ch(color, 16)) / duration;
    flashIncreaseG_ = (ch(userColor_, 8) - ch(color, 8)) / duration;
    flashIncreaseB_ = (ch(userColor_, 0) - ch(color, 0)) / duration;
}

void Thing::effectDistort(double force, double duration, unsigned type) {
    distortionForce_ = force;
    distortionDuration_ = duration;
    distortType_ = type;
    // The force runs out together with the time: 0.4 over 0.2 seconds falls by 2 per second. A
    // duration of 0 leaves no distortion running.
    distortionDecay_ = duration > 0 ? force / duration : 0;
}

void Thing::effectsUpdate(double dt) {
    // Only pictures take tints and sizes (a clip is one).
    auto view = std::dynamic_pointer_cast<eng::Image>(shownView());
    if (!view) return;
    // The place of the view is taken once, before the effects touch it, and put back at the end of
    // every call.
    if (!originalTaken_) {
        originalTaken_ = true;
        originalX_ = view->x();
        originalY_ = view->y();
    }
    view->setTint(colorNow_);
    // The size shown comes from the factors of the previous call; the code below works out those
    // for the next one.
    const double w = userScaleX_ * effectsWidth_;
    const double h = userScaleY_ * effectsHeight_;
    view->setWidth(w);
    view->setHeight(h);
    if (distortionDuration_ > 0) {
        if (distortType_ == EFFECT_DISTORT_BOUNCE) {
            const double phase = distortionDuration_ * bounceness_;
            // Sine and cosine are shifted into 0 to 1, so each side swings between its own size
            // and that size times 1 + force: 20 pixels at force 0.5 stay between 20 and 30. The
            // other kind draws the same range at random each frame.
            effectsWidth_ = originalWidth_ * (1 + (0.5 + 0.5 * std::sin(phase)) * distortionForce_);
            effectsHeight_ = originalHeight_ *
                             (1 + (0.5 + 0.5 * std::cos(BOUNCE_HEIGHT_PHASE + phase)) * distortionForce_);
        } else {
            const double r1 = eng::random01();
            const double r2 = eng::random01();
            effectsWidth_ = originalWidth_ * (1 + r1 * distortionForce_);
            effectsHeight_ = originalHeight_ * (1 + r2 * distortionForce_);
        }
        distortionDuration_ -= dt;
        distortionForce_ -= distortionDecay_ * dt;
    }
    if (colorNow_ != userColor_) {
        auto step = [dt](std::uint32_t now, std::uint32_t user, int shift, double rate) -> std::uint32_t {
            double c = static_cast<double>((now >> shift) & 0xFF) + rate * dt;
            // Rounds in the direction of travel, so a slow fade still moves by at least one step
            // per frame. From 100 at 510 per second, 0.016 seconds give 108.16, stored as 109.
            c = rate > 0 ? std::ceil(c) : std::floor(c);
            c = std::clamp(c, 0.0, 255.0);
            const double u = static_cast<double>((user >> shift) & 0xFF);
            // Lands exactly on the user colour when near it; the comparison that ends the flash
            // needs equal values.
            if (std::abs(c - u) < FLASH_SNAP) c = u;
            return static_cast<std::uint32_t>(c) << shift;
        };
        colorNow_ = step(colorNow_, userColor_, 16, flashIncreaseR_) |
                    step(colorNow_, userColor_, 8, flashIncreaseG_) |
                    step(colorNow_, userColor_, 0, flashIncreaseB_);
        if (colorNow_ == userColor_) {
            // Back at the user colour, the hidden views take it too, so a later change of view
            // does not bring up an old tint.
            for (auto& v : views_) v->setTint(userColor_);
        } else {
            view->setTint(colorNow_);
        }
    }
    // The view's pivot keeps it centred as it grows: it stays at its own place.
    view->setX(originalX_);
    view->setY(originalY_);
}

std::shared_ptr<Shadow> Thing::enableShadow(std::string_view textureName, double pivotX, double pivotY) {
    // Every spawn asks for a shadow: its record is filled in a kept one (the fields below are all it ever
    // sets), so its name keeps its memory.
    static PoolObjectParams record;
    if (textureName.empty()) {
        record.basicTexture = true;
        record.textureName = Shadow::BASIC_SHADOW_NAME;
    } else {
        record.basicTexture = false;
        record.textureName = textureName;
    }
    // One missing pivot value is enough to take both from the anchor, so a given value never mixes
    // with an anchor's.
    if (hasPeBody_ && (pivotX == UNSET_PIVOT || pivotY == UNSET_PIVOT)) {
        pivotX = peAnchor_.x;
        pivotY = peAnchor_.y;
    }
    record.pivotX = pivotX;
    record.pivotY = pivotY;
    // The shadow starts out of view; updateShadow below then moves it under the object.
    record.x = OFF_VIEW_X;
    record.y = y();
    if (!Factories::shadowFactory) return nullptr;
    auto obj = Factories::shadowFactory->get(record);
    shadow_ = std::dynamic_pointer_cast<Shadow>(obj);
    updateShadow();
    return shadow_;
}

void Thing::disableShadow() {
    if (!shadow_) return;
    // Tweens go before the kill: the shadow may be drawn again for another object, which leftover
    // tweens would go on changing.
    CustomRenderer::instance().gameClock().removeTweens(shadow_.get());
    shadow_->kill();
    shadow_.reset();
}

void Thing::setCustomShapePivot(double newPivotX, double newPivotY) {
    auto view = shownView();
    if (!view) return;
    const double dx = newPivotX - view->width() / 2;
    const double dy = newPivotY - view->height() / 2;
    // The point is given in shown pixels, the pivot in unscaled ones. For a view 40 wide at scale
    // 2 and a point at 30, dx is 10 and the pivot 10 + 5 = 15, which is 30 / 2.
    view->setPivotX(view->width() / view->scaleX() / 2 + dx / view->scaleX());
    view->setPivotY(view->height() / view->scaleY() / 2 + dy / view->scaleY());
    if (!body_) return;
    // Rebuild every shape moved by (-dx, -dy): the point becomes the origin of the body as well.
    auto moved = std::move(shapes_);
    shapes_.clear();
    body_->removeShapes();
    for (auto& shape : moved) {
        if (auto* c = std::get_if<CircleShape>(&shape)) {
            c->centre = {c->centre.x - dx, c->centre.y - dy};
        } else if (auto* poly = std::get_if<PolygonShape>(&shape)) {
            for (auto& v : poly->vertices) v = {v.x - dx, v.y - dy};
        }
        addShape(shape);
    }
}

namespace {
eng::PhysicsVec physicsVec(const Vector2D& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}
}  // namespace

void Thing::addShape(const BodyShape& shape) {
    if (!body_) return;
    // The one place where a game shape becomes a physics one.
    if (const auto* c = std::get_if<CircleShape>(&shape)) {
        body_->addCircle(static_cast<float>(c->radius), physicsVec(c->centre));
    } else if (const auto* p = std::get_if<PolygonShape>(&shape)) {
        // A polygon has a few vertices (more are refused by the body): converted in place.
        std::array<eng::PhysicsVec, 16> vs{};
        // Up to 16 vertices are converted without allocating. A longer polygon goes through a
        // vector whole, so the body judges the real count and not a shortened shape.
        const std::size_t n = std::min(p->vertices.size(), vs.size());
        for (std::size_t i = 0; i < n; ++i) vs[i] = physicsVec(p->vertices[i]);
        if (p->vertices.size() > vs.size()) {
            std::vector<eng::PhysicsVec> all;
            for (const auto& v : p->vertices) all.push_back(physicsVec(v));
            body_->addPolygon(all);
        } else {
            body_->addPolygon(std::span<const eng::PhysicsVec>(vs.data(), n));
        }
    }
    // The game's form is kept in doubles next to the body, since setCustomShapePivot rebuilds the
    // body's shapes from it.
    shapes_.push_back(shape);
}

void Thing::addCircleShape(double radius, Vector2D centre) {
    addShape(CircleShape{centre, radius});
}

void Thing::addPolygonShape(const std::vector<Vector2D>& vertices) {
    addShape(PolygonShape{{vertices.begin(), vertices.end()}});
}

std::size_t Thing::addView(std::shared_ptr<eng::DisplayObject> image) {
    if (!viewsReady_)
        throw std::runtime_error(
            "Error: Adding a view when views wasn't initialized, remember to only use it inside "
            "initViews())");
    const double w = image->width();
    const double h = image->height();
    // The anchor of the image lands on the object's position; without one its centre does.
    if (hasPeBody_) {
        image->setPivotX(peAnchor_.x);
        image->setPivotY(peAnchor_.y);
    } else {
        image->setPivotX(w / 2);
        image->setPivotY(h / 2);
    }
    // This is the size the effects work from, so it follows the view added last.
    originalWidth_ = effectsWidth_ = w;
    originalHeight_ = effectsHeight_ = h;
    views_.push_back(std::move(image));
    return views_.size() - 1;
}

void Thing::changeView(std::size_t viewID, std::function<void()> onComplete) {
    if (!viewsReady_)
        throw std::runtime_error(
            "Error: Changing a view when views wasn't initialized, remember to only use it after super "
            "constructor)");
    if (viewID >= views_.size())
        throw std::runtime_error(
            "Error: Trying to change to a view ID that is beyond views' length (which means it wasnt added)");
    if (auto old = shownView()) {
        if (auto clip = std::dynamic_pointer_cast<eng::MovieClip>(old)) {
            // An old clip left on the clock would go on running unseen, and its completion handler
            // could still fire for a view no longer shown.
            CustomRenderer::instance().gameClock().remove(clip.get());
            clip->completed().removeAll();
        }
        old->removeFromParent();
    }
    currentView_ = viewID;
    const auto& view = views_[viewID];
    holder_->addChild(view);
    if (auto clip = std::dynamic_pointer_cast<eng::MovieClip>(view)) {
        // On the game clock: slowed with the game, still while it is paused.
        clip->setCurrentFrame(0);
        clip->play();
        CustomRenderer::instance().gameClock().add(clip);
        // Used only for clips; a still picture never completes, so its handler is dropped. It
        // stays attached until the view changes.
        if (onComplete) clip->completed().add(std::move(onComplete));
    }
}

std::shared_ptr<eng::DisplayObject> Thing::shownView() const {
    if (views_.empty() || currentView_ >= views_.size()) return nullptr;
    // A view that is not in the holder is not shown, which is the case between addView and the
    // first changeView.
    if (views_[currentView_]->parent() != holder_.get()) return nullptr;
    return views_[currentView_];
}

void Thing::setPeName(std::string_view name) {
    // Looked up before anything is stored, so a failed call leaves the object as it was.
    auto anchor = PhysicsData::getAnchor(name);  // throws for a name the catalogue lacks
    peName_ = &eng::NameTable::intern(name);
    peAnchor_ = anchor;
    hasPeBody_ = true;
}

Thing& Thing::setLifePoints(double total) {
    life_ = maxLife_ = total;
    return *this;
}

Thing& Thing::setScorePoints(std::int32_t total) {
    pointsForKill_ = total;
    return *this;
}

void Thing::setX(double v) {
    eng::GameObject::setX(v);
    syncBody();
}

void Thing::setY(double v) {
    eng::GameObject::setY(v);
    syncBody();
}

void Thing::setRotation(double degrees) {
    eng::GameObject::setRotation(degrees);
    syncBody();
    if (shadow_) shadow_->setObjectRotationInYAxis(degrees * std::numbers::pi / 180.0);
}

void Thing::setUserColor(std::uint32_t c) {
    userColor_ = c & RGB_MASK;
    // Also ends a flash under way, since effectsUpdate fades only while the two colours differ.
    colorNow_ = userColor_;
    if (auto v = shownView()) v->setTint(userColor_);
}

void Thing::applyFilter() {
    if (body_) body_->setFilter({collisionGroup_, collisionMask_});
}

void Thing::addCollisionGroup(std::string_view name) {
    collisionGroup_ |= EngineCategoryRegistry::instance().bit(name);
    // Without a body the bits are just collected; createFixture hands them over once there is one.
    applyFilter();
    contactsOn_ = true;
}

void Thing::removeCollisionGroup(std::string_view name) {
    collisionGroup_ &= ~EngineCategoryRegistry::instance().bit(name);
    applyFilter();
}

void Thing::addCollisionMask(std::string_view name) {
    collisionMask_ |= EngineCategoryRegistry::instance().bit(name);
    applyFilter();
    contactsOn_ = true;
}

void Thing::removeCollisionMask(std::string_view name) {
    collisionMask_ &= ~EngineCategoryRegistry::instance().bit(name);
    applyFilter();
}

void Thing::createBody() {
    auto* world = GameplayWorld::current();
    if (!world || !world->space()) return;
    space_ = world->space();
    eng::BodyDef def;
    def.position = {static_cast<float>(x()), static_cast<float>(y())};
    // Starts disabled, so no contact comes in before the shapes and the filter are set;
    // createConstraint switches it on.
    def.enabled = false;
    // The contact handlers cast this back to Thing, so bodies in this space must carry a Thing
    // pointer or null here.
    def.userData = this;
    body_ = &space_->createBody(def);
    if (hasPeBody_) {
        for (const auto& shape : PhysicsData::getBody(*peName_).shapes) addShape(shape);
        // Views added before the body take the anchor as well, so picture and shapes share one
        // origin.
        for (auto& v : views_) {
            v->setPivotX(peAnchor_.x);
            v->setPivotY(peAnchor_.y);
        }
    }
    // The handlers keep a bare pointer to this object. That holds because releaseBody ends the
    // body before the object is gone.
    body_->onBegin.add([this](eng::Body& other) {
        if (!contactsOn_) return;
        if (auto* t = static_cast<Thing*>(other.userData())) handleBeginContact(*t);
    });
    body_->onEnd.add([this](eng::Body& other) {
        if (!contactsOn_) return;
        if (auto* t = static_cast<Thing*>(other.userData())) handleEndContact(*t);
    });
}

void Thing::createShape() {
    // Shapes from the catalogue or added by hand win; the plain shape is only for a body that has
    // none.
    if (!body_ || body_->shapeCount() > 0 || hasPeBody_) return;
    if (radius_ != 0) {
        addCircleShape(radius_, {});
    } else {
        // A radius comes before width and height. Otherwise a box is centred on the object: 20 by
        // 10 gives corners at 10 and 5 on either side.
        const double w = width_ / 2, h = height_ / 2;
        addShape(PolygonShape{{{w, h}, {w, -h}, {-w, -h}, {-w, h}}});
    }
}

void Thing::createFixture() {
    applyFilter();
}

void Thing::createConstraint() {
    enableCollisions();
}

void Thing::enableCollisions() {
    // Set without a body too, because isInGame reads it.
    isActive_ = true;
    if (body_) {
        // Takes in a move made past the setters, such as the start position out of view, before
        // contacts count again.
        syncBody();
        body_->setEnabled(true);
    }
}

void Thing::disableCollisions() {
    isActive_ = false;
    if (body_) body_->setEnabled(false);
}

void Thing::handleBeginContact(Thing& other) {
    if (auto* world = GameplayWorld::current())
        if (auto* finger = world->fingerOf(other)) handleBeginContactWithFinger(*finger);
}

void Thing::handleEndContact(Thing& other) {
    if (auto* world = GameplayWorld::current())
        if (auto* finger = world->fingerOf(other)) handleEndContactWithFinger(*finger);
}

Thing& Thing::setPosition(double px, double py) {
    setX(px);
    setY(py);
    return *this;
}

Thing& Thing::setRotationChain(double degrees) {
    setRotation(degrees);
    return *this;
}

Thing& Thing::setScreenPosition(double sx, double sy) {
    setScreenX(sx);
    setScreenY(sy);
    return *this;
}

void Thing::setVisible(bool on) {
    eng::GameObject::setVisible(on);
    // The holder is switched as well, because it is what carries the pictures.
    holder_->setVisible(on);
}

void Thing::setGroup(int g) {
    eng::GameObject::setGroup(g);
    if (auto* world = GameplayWorld::current()) world->fileView(*this);
}

void Thing::onRemoved() {
    // Back to a pool or gone: either way out of the world.
    if (pool()) {
        disableCollisions();
        disableShadow();
    }
    eng::GameObject::onRemoved();
}

void Thing::destroy() {
    eng::GameObject::destroy();
    // Goes through every view, not just the shown one, so that no clip stays on the game clock
    // after its object.
    for (auto& v : views_)
        if (auto* clip = dynamic_cast<eng::MovieClip*>(v.get()))
            CustomRenderer::instance().gameClock().remove(clip);
    // The body goes before the listeners are told, so a destroy handler finds the object already
    // out of the physics.
    releaseBody();
    if (auto* parent = holder_->parent()) (void)parent, holder_->removeFromParent();
    signalDestroyed_.dispatch();
    disableShadow();
}

}  // namespace game
