#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"
#include "engine/framework/ClassRef.hpp"
#include "engine/framework/ClassRegistry.hpp"
#include "engine/framework/GameObject.hpp"
#include "engine/physics/InteractionFilter.hpp"
#include "game/physics/ShapeBody.hpp"
#include "game/utils/Vector2D.hpp"

namespace eng {
class Body;
class DisplayObject;
class Space;
class Sprite;
}  // namespace eng

namespace game {

class Finger;
class Shadow;

/// The base of every game object with a body: views switched by index, a sensor body from the shape catalogue
/// or a default circle or box, collision categories by name, life, hit and die with reward, flash and distort
/// effects, a pooled shadow and removal once it has been in view and left it. Made through Thing::create,
/// which runs the hooks of the most derived class in order.
class Thing : public eng::GameObject {
  public:
    static constexpr unsigned EFFECT_DISTORT_BOUNCE = 0;
    static constexpr unsigned EFFECT_DISTORT_SHAKE = 1;
    /// An unset shadow pivot.
    static constexpr double UNSET_PIVOT = std::numeric_limits<double>::max();
    /// Side of the default box of an object given neither radius nor size; also the pitch of ground-set
    /// grids, whose tiles take it.
    static constexpr double DEFAULT_SIZE = 30;

    /// Makes a T: its constructor stores its arguments, then the construction sequence runs with T's hooks,
    /// then T's afterConstruct().
    template <typename T, typename... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto thing = std::make_shared<T>(std::forward<Args>(args)...);
        finishConstruction(thing);
        return thing;
    }
    /// Runs the construction sequence and the subclass's afterConstruct() on an object made with a plain
    /// constructor; nothing when it already ran.
    static void finishConstruction(const std::shared_ptr<Thing>& thing);
    /// Registers T under its name, for spawn and the class look-ups.
    template <typename T>
    static void registerClass(std::string name) {
        eng::ClassRegistry<eng::GameObject>::instance().add(classOf<T>(std::move(name)));
    }
    /// A registered class made with its default arguments and placed at world (x, y); null for a name that is
    /// not registered or not a Thing.
    static std::shared_ptr<Thing> spawn(std::string_view className, double x, double y);
    /// The class value of T, whose objects are made through create().
    template <typename T>
    static eng::ClassRef classOf(std::string name) {
        return eng::ClassRef::of<T>(std::move(name),
                                    [] { return std::static_pointer_cast<eng::GameObject>(create<T>()); });
    }

    ~Thing() override;

    /// Hands the object once to the HUD's edge warnings.
    Thing& addToHudWarning();
    /// Not killed, visible and active.
    virtual bool isInGame() const;
    double screenX() const;
    double screenY() const;
    void setScreenX(double v);
    void setScreenY(double v);
    /// One-shot listener of signalDestroyed.
    eng::Signal<>::Id addDestroyEvent(std::function<void()> whatToDo);
    void removeDestroyEvent(eng::Signal<>::Id id);
    /// One-shot listener of signalScore.
    eng::Signal<>::Id addScoreEvent(std::function<void()> whatToDo);
    /// A tap of the avatar over the body (no class acts on it).
    virtual void onTap() {}
    /// The avatar was hit while touching this object; powers react (the base does nothing).
    virtual void reactToHit() {}
    /// A reference that reads as gone once the object is removed or back in its pool.
    eng::Ref<Thing> ref() const;
    /// Whether the construction sequence has run.
    bool constructed() const { return constructed_; }

    void update(double dt) override;
    /// Life falls by value, flash, shake, the avatar's tap weapon charged; true when life is now 0 or less.
    virtual bool hit(double value, double chargeValue = 1);
    /// With reward the score; then the kill flag, the shadow released, the death effect and signalDead.
    virtual void die(bool reward);
    void effectFlash(std::uint32_t color = 0xFF7079, double duration = 0.25);
    void effectDistort(double force = 0.25, double duration = 0.5, unsigned type = EFFECT_DISTORT_SHAKE);
    void disableShadow();
    /// The filter of the two category sets, for point queries.
    eng::InteractionFilter getCollisionFilter() const { return {collisionGroup_, collisionMask_}; }
    void initialize(const eng::Params* params) override;
    Thing& setLifePoints(double total);
    Thing& setScorePoints(std::int32_t total);
    /// The catalogue anchor, or (0, 0).
    Vector2D anchor() const { return peAnchor_; }
    double life() const { return life_; }
    void setLife(double v) { life_ = v; }
    double maxLife() const { return maxLife_; }
    void setMaxLife(double v) { maxLife_ = v; }
    double damage() const { return damage_; }
    void setDamage(double v) { damage_ = v; }
    double lifeRatio() const { return life_ / maxLife_; }
    std::int32_t pointsForKill() const { return pointsForKill_; }
    /// Degrees; an attached shadow turns with it when it rotates.
    void setRotation(double degrees) override;
    /// The body follows every move.
    void setX(double v) override;
    void setY(double v) override;
    bool isActive() const { return isActive_; }
    std::uint32_t userColor() const { return userColor_; }
    void setUserColor(std::uint32_t c);
    std::uint32_t colorNow() const { return colorNow_; }
    void addCollisionGroup(std::string_view name);
    void removeCollisionGroup(std::string_view name);
    void addCollisionMask(std::string_view name);
    void removeCollisionMask(std::string_view name);
    std::uint32_t collisionGroup() const { return collisionGroup_; }
    std::uint32_t collisionMask() const { return collisionMask_; }
    void destroy() override;
    void onRemoved() override;
    /// Puts the body into the physics world: active.
    virtual void enableCollisions();
    /// Marks the object inactive, then takes its body out (the end reports then find it inactive).
    virtual void disableCollisions();
    /// A contact began with another object; the base routes the avatar to handleBeginContactWithFinger.
    virtual void handleBeginContact(Thing& other);
    virtual void handleEndContact(Thing& other);
    virtual void onDieVFX() {}
    virtual void onHurtVFX(double /*damage*/) {}
    Thing& setPosition(double x, double y);
    Thing& setRotationChain(double degrees);
    Thing& setScreenPosition(double x, double y);
    bool firstFramePassed() const { return firstFrameDelay_; }
    bool secondFramePassed() const { return secondFrameDelay_; }
    bool safeFromSaw() const { return safeFromSaw_; }
    void setSafeFromSaw(bool v) { safeFromSaw_ = v; }
    void setVisible(bool on) override;
    void setGroup(int group) override;
    /// Whether a point query from the avatar may count this as the one clear object under the point where the
    /// ground is safe (the tsunami and the saw boss's safe platform say yes; safe-ground tiles count by
    /// class).
    virtual bool isClearPlatform() const { return false; }

    /// The attached shadow, or null.
    const std::shared_ptr<Shadow>& shadow() const { return shadow_; }
    /// The body, or null.
    eng::Body* body() const { return body_; }
    const std::string& peName() const { return peName_; }
    std::size_t currentView() const { return currentView_; }
    std::size_t numViews() const { return views_.size(); }
    /// The view shown, or null.
    std::shared_ptr<eng::DisplayObject> shownView() const;
    double radius() const { return radius_; }
    double width() const { return width_; }
    double height() const { return height_; }
    double effectsWidth() const { return effectsWidth_; }
    double effectsHeight() const { return effectsHeight_; }

    eng::Signal<> signalDead;
    eng::Signal<> signalDestroyed;
    eng::Signal<> signalScore;

    double outOfScreenDestructionDistance = 0;
    bool outOfScreenDestroyEnabled = false;
    bool outOfScreenDestructionEnabledWhenEnterScreen = true;
    bool hasBeenOnScreen = false;
    double userScaleX = 1;
    double userScaleY = 1;
    double bounceness = 30;
    bool addedToWarning = false;

  protected:
    explicit Thing(std::string name = "thing", std::shared_ptr<const eng::Params> params = nullptr,
                   bool addToState = true);

    /// First construction step: draw group 5, automatic off-screen margin.
    virtual void initThing();
    /// Second step: declare categories and masks.
    virtual void initCollisionInfo() {}
    /// Third step: build the views with addView.
    virtual void initViews() {}
    /// The steps of a subclass that follow the base construction.
    virtual void afterConstruct() {}
    virtual void handleBeginContactWithFinger(Finger& /*finger*/) {}
    virtual void handleEndContactWithFinger(Finger& /*finger*/) {}
    virtual void onFirstAppearanceToScreen() {}
    /// Moves the shadow to the object and lets it redraw.
    void updateShadow();
    /// Dispatches signalScore, then the kill points to the score buffer.
    void score();
    /// Takes a shadow from the pool: the default picture without a texture name.
    std::shared_ptr<Shadow> enableShadow(const std::string& textureName = {}, double pivotX = UNSET_PIVOT,
                                         double pivotY = UNSET_PIVOT);
    /// Makes that view point (pixels from the view's top-left) the origin of view and body.
    void setCustomShapePivot(double newPivotX, double newPivotY);
    /// Adds a sensor circle or polygon to the body (offsets from the body's origin) and remembers it, so that
    /// setCustomShapePivot can move it.
    void addCircleShape(double radius, Vector2D centre);
    void addPolygonShape(const std::vector<Vector2D>& vertices);
    /// Registers a view (only inside initViews); its index.
    std::size_t addView(std::shared_ptr<eng::DisplayObject> image);
    /// Shows a view; onComplete is kept for clips.
    void changeView(std::size_t viewID, std::function<void()> onComplete = {});
    /// Takes a copy of the catalogue body and its anchor.
    void setPeName(const std::string& name);
    void setPointsForKill(std::int32_t p) { pointsForKill_ = p; }

    void defineBody() override {}
    void createBody() override;
    void createMaterial() override {}
    void createShape() override;
    /// Every shape a sensor, the filter applied (the framework's fixture step).
    void createFixture() override;
    void createConstraint() override;

    double effectDistortForceDefault = 0.5;
    bool enableEffectsUpdate = true;
    double radius_ = 0;
    double width_ = DEFAULT_SIZE;
    double height_ = DEFAULT_SIZE;

  private:
    void construct(const std::shared_ptr<Thing>& self);
    void applyFilter();
    void effectsUpdate(double dt);
    void syncBody();
    bool inCamera(double margin) const;

    std::weak_ptr<Thing> self_;
    bool constructed_ = false;
    std::string ctorName_;
    std::shared_ptr<const eng::Params> ctorParams_;
    bool addToState_ = true;

    std::uint32_t collisionGroup_ = 0;
    std::uint32_t collisionMask_ = 0;
    bool contactsOn_ = false;
    std::string peName_;
    bool hasPeBody_ = false;
    Vector2D peAnchor_;
    std::shared_ptr<eng::Space> space_;
    eng::Body* body_ = nullptr;
    std::vector<BodyShape> shapes_;
    std::shared_ptr<eng::Sprite> holder_;
    std::vector<std::shared_ptr<eng::DisplayObject>> views_;
    bool viewsReady_ = false;
    std::size_t currentView_ = 0;
    std::shared_ptr<Shadow> shadow_;
    bool firstFrameDelay_ = false;
    bool secondFrameDelay_ = false;
    std::uint32_t userColor_ = 0xFFFFFF;
    double effectsWidth_ = 1;
    double effectsHeight_ = 1;
    std::uint32_t colorNow_ = 0xFFFFFF;
    double distortionDuration_ = 0;
    double distortionForce_ = 0;
    double distortionDecay_ = 0;
    unsigned distortType_ = 0;
    double flashIncreaseR_ = 0;
    double flashIncreaseG_ = 0;
    double flashIncreaseB_ = 0;
    double originalWidth_ = 0;
    double originalHeight_ = 0;
    std::int32_t pointsForKill_ = 0;
    bool isActive_ = true;
    double maxLife_ = 1;
    double life_ = 1;
    double damage_ = 0;
    bool safeFromSaw_ = false;
    double originalX_;
    double originalY_;
    bool originalTaken_ = false;
};

}  // namespace game
