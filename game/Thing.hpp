#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/ConstructionKey.hpp"
#include "engine/core/RecyclingAllocator.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/SignalGuard.hpp"
#include "engine/framework/ClassRef.hpp"
#include "engine/framework/ClassRegistry.hpp"
#include "engine/framework/GameObject.hpp"
#include "engine/physics/InteractionFilter.hpp"
#include "game/RenderOrderGroup.hpp"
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
/// effects, a pooled shadow and removal once it has been in view and left it.
///
/// Every Thing is made through Thing::create (or a class value, which calls it): its constructor takes a Key
/// that only create issues, so no object exists whose construction hooks have not run.
class Thing : public eng::GameObject {
  public:
    // ---- constants ----------------------------------------------------------------------------------------
    static constexpr unsigned EFFECT_DISTORT_BOUNCE = 0;
    static constexpr unsigned EFFECT_DISTORT_SHAKE = 1;
    /// An unset shadow pivot.
    static constexpr double UNSET_PIVOT = std::numeric_limits<double>::max();
    /// Side of the default box of an object given neither radius nor size; also the pitch of ground-set
    /// grids, whose tiles take it.
    static constexpr double DEFAULT_SIZE = 30;
    /// Where an object made without a position starts: left of the view.
    static constexpr double OFF_VIEW_X = -200;
    /// The draw group every object starts in.
    static constexpr unsigned DEFAULT_GROUP = RenderOrderGroup::GAME_OBJECT_DEFAULT;
    /// The flash of a hit, and effectFlash's defaults.
    static constexpr std::uint32_t HIT_FLASH_COLOR = 0xFF7079;
    static constexpr double HIT_FLASH_TIME = 0.25;
    /// The shake of a hit (its force is the object's own, effectDistortForceDefault).
    static constexpr double HIT_SHAKE_TIME = 0.5;
    static constexpr double DEFAULT_HIT_SHAKE_FORCE = 0.5;
    /// effectDistort's defaults.
    static constexpr double DISTORT_FORCE = 0.25;
    static constexpr double DISTORT_TIME = 0.5;
    /// Radians of bounce phase per second.
    static constexpr double DEFAULT_BOUNCENESS = 30;
    /// Phase of the height's bounce ahead of the width's, in radians.
    static constexpr double BOUNCE_HEIGHT_PHASE = 50;
    /// A fading flash channel closer than this to the user colour takes it.
    static constexpr double FLASH_SNAP = 16;
    /// The base tint before a subclass sets its own: none.
    static constexpr std::uint32_t DEFAULT_USER_COLOR = 0xFFFFFF;
    /// The bits of a 24-bit RGB colour.
    static constexpr std::uint32_t RGB_MASK = 0xFFFFFF;

    // ---- construction -------------------------------------------------------------------------------------
    /// Issued by create alone; every constructor of the family takes one and hands it to its base.
    using Key = eng::ConstructionKey<Thing>;
    /// Whether the object adds itself to the gameplay state at the end of its construction; pooled classes
    /// and classes that add themselves later say Later.
    enum class Adding { ToState, Later };

    /// Makes a T: its constructor stores its arguments, then the construction sequence runs with T's hooks,
    /// then T's afterConstruct(). Things come and go with spawns: their memory is recycled.
    template <typename T, typename... Args>
    requires std::constructible_from<T, Key, Args...>
    static std::shared_ptr<T> create(Args&&... args) {
        static_cast<void>(classNameKnown_<T>);
        auto thing =
            std::allocate_shared<T>(eng::RecyclingAllocator<T>{}, Key{}, std::forward<Args>(args)...);
        finish(thing);
        return thing;
    }
    /// The class value of T (named as the class unless a name is given), whose objects are made through
    /// create().
    template <typename T>
    static eng::ClassRef classOf(std::string name = {}) {
        return withTraits<T>(
            eng::ClassRef::of<T>(name.empty() ? unqualifiedName(typeid(T)) : std::move(name)));
    }
    /// The class value of T whose objects are made with these constructor arguments, typed against T's
    /// constructor: a class entry of a kind that takes parameters.
    template <typename T, typename... Args>
    requires std::constructible_from < T, Key, const std::decay_t<Args>
    &... > static eng::ClassRef classWith(Args&&... args) {
        return withTraits<T>(
            eng::ClassRef::of<T>(unqualifiedName(typeid(T)), [... bound = std::forward<Args>(args)] {
                return std::static_pointer_cast<eng::GameObject>(create<T>(bound...));
            }));
    }
    /// A prop (the kinds that never hold a burst) says so in its class: `static constexpr bool IS_PROP`.
    static constexpr bool IS_PROP = false;
    /// The class trait of the props.
    static constexpr std::uint32_t PROP_TRAIT = 1;
    /// Whether a class value made by classOf or classWith is of a prop.
    static bool isPropClass(const eng::ClassRef& cls) { return (cls.traits() & PROP_TRAIT) != 0; }
    /// The value with T's traits.
    template <typename T>
    static eng::ClassRef withTraits(eng::ClassRef cls) {
        cls.setTraits(T::IS_PROP ? PROP_TRAIT : 0);
        return cls;
    }
    /// Registers T under its name, for spawn and the class look-ups.
    template <typename T>
    static void registerClass(std::string name) {
        eng::ClassRegistry<eng::GameObject>::instance().add(classOf<T>(std::move(name)));
    }
    /// Registers T under its name with the maker of its objects at a world point, `make(const Vector2D& at)`:
    /// for kinds whose constructor wants the point or other arguments a spawn by name cannot give.
    template <typename T, typename Make>
    requires std::convertible_to<std::invoke_result_t<const Make&, const Vector2D&>,
                                 std::shared_ptr<eng::GameObject>>
    static void registerMaker(std::string name, Make make) {
        eng::ClassRegistry<eng::GameObject>::instance().add(
            withTraits<T>(eng::ClassRef::placed<T>(std::move(name), [make](double x, double y) {
                return std::shared_ptr<eng::GameObject>(make(Vector2D{x, y}));
            })));
    }
    /// The maker of a T whose constructor takes the point first, its other arguments at their defaults.
    template <typename T>
    static std::shared_ptr<T> madeAt(const Vector2D& at) {
        return create<T>(at.x, at.y);
    }
    /// A registered class made at world (x, y) (with its default arguments, or by its maker), then placed
    /// there; null for a name that is not registered or not a Thing.
    static std::shared_ptr<Thing> spawn(std::string_view className, double x, double y);

    ~Thing() override;

    // ---- hooks a subclass overrides -----------------------------------------------------------------------
    /// The per-frame step: the off-screen rule, the shadow, death at no life, the effects.
    void update(double dt) override;
    /// Applies the record, then resets the appearance flags; runs again at every draw from a pool.
    void initialize(const eng::Params* params) override;
    /// Life falls by value, flash, shake, the avatar's tap weapon charged; true when life is now 0 or less.
    virtual bool hit(double value, double chargeValue = 1);
    /// With reward the score (unless the kill flag is already set); then the kill flag, the shadow released,
    /// the death effect and signalDead.
    virtual void die(bool reward);
    /// The framework's destruction, clips off the game clock, signalDestroyed, the shadow released.
    void destroy() override;
    void onRemoved() override;
    /// Not killed, visible and active.
    virtual bool isInGame() const;
    /// A tap of the avatar over the body (no class acts on it).
    virtual void onTap() {}
    /// The avatar was hit while touching this object; powers react (the base does nothing).
    virtual void reactToHit() {}
    /// Whether a point query from the avatar may count this as the one clear object under the point where the
    /// ground is safe (the tsunami and the saw boss's safe platform say yes; safe-ground tiles count by
    /// class).
    virtual bool isClearPlatform() const { return false; }
    /// The death effect, called by die.
    virtual void onDieVFX() {}
    /// The hurt effect, called by hit with the value.
    virtual void onHurtVFX(double /*damage*/) {}
    /// Puts the body into the physics world: active.
    virtual void enableCollisions();
    /// Marks the object inactive, then takes its body out (the end reports then find it inactive).
    virtual void disableCollisions();
    /// A contact began with another object; the base routes the avatar to handleBeginContactWithFinger.
    virtual void handleBeginContact(Thing& other);
    virtual void handleEndContact(Thing& other);
    /// Degrees; an attached shadow turns with it.
    void setRotation(double degrees) override;
    /// The body follows every move.
    void setX(double v) override;
    void setY(double v) override;
    void setVisible(bool on) override;
    /// Files the view anew in the group's layer.
    void setGroup(int group) override;

    // ---- queries ------------------------------------------------------------------------------------------
    /// A reference that reads as gone once the object is removed or back in its pool.
    eng::Ref<Thing> ref() const;
    /// Bounds listeners on other objects to this object's life.
    const eng::SignalGuard& guard() const { return guard_; }
    /// Position relative to the view's top-left corner in this frame; kinds that keep a home point on the
    /// screen read and write that instead.
    virtual double screenX() const;
    virtual double screenY() const;
    double life() const { return life_; }
    double maxLife() const { return maxLife_; }
    double lifeRatio() const { return life_ / maxLife_; }
    double damage() const { return damage_; }
    std::int32_t pointsForKill() const { return pointsForKill_; }
    bool isActive() const { return isActive_; }
    bool safeFromSaw() const { return safeFromSaw_; }
    bool firstFramePassed() const { return firstFrameDelay_; }
    bool secondFramePassed() const { return secondFrameDelay_; }
    /// Set once the object has come into view.
    bool hasBeenOnScreen() const { return hasBeenOnScreen_; }
    /// Already handed to the HUD's edge warnings (until the next initialize).
    bool addedToWarning() const { return addedToWarning_; }
    /// The filter of the two category sets, for point queries.
    eng::InteractionFilter getCollisionFilter() const { return {collisionGroup_, collisionMask_}; }
    std::uint32_t collisionGroup() const { return collisionGroup_; }
    std::uint32_t collisionMask() const { return collisionMask_; }
    /// The catalogue anchor, or (0, 0).
    Vector2D anchor() const { return peAnchor_; }
    const std::string& peName() const { return *peName_; }
    /// The body, or null.
    eng::Body* body() const { return body_; }
    /// The attached shadow, or null.
    const std::shared_ptr<Shadow>& shadow() const { return shadow_; }
    std::size_t currentView() const { return currentView_; }
    std::size_t numViews() const { return views_.size(); }
    /// The view shown, or null.
    std::shared_ptr<eng::DisplayObject> shownView() const;
    std::uint32_t userColor() const { return userColor_; }
    /// The tint shown now (the user colour, or a flash on its way back to it).
    std::uint32_t colorNow() const { return colorNow_; }
    double radius() const { return radius_; }
    double width() const { return width_; }
    double height() const { return height_; }
    /// The view size the distortion computed.
    double effectsWidth() const { return effectsWidth_; }
    double effectsHeight() const { return effectsHeight_; }

    // ---- actions ------------------------------------------------------------------------------------------
    /// Hands the object once to the HUD's edge warnings.
    Thing& addToHudWarning();
    virtual void setScreenX(double v);
    virtual void setScreenY(double v);
    Thing& setPosition(double x, double y);
    /// setRotation that returns the object.
    Thing& setRotationChain(double degrees);
    Thing& setScreenPosition(double x, double y);
    /// Life and maximum life both become total.
    Thing& setLifePoints(double total);
    /// The points of a rewarded death.
    Thing& setScorePoints(std::int32_t total);
    void setLife(double v) { life_ = v; }
    void setMaxLife(double v) { maxLife_ = v; }
    void setDamage(double v) { damage_ = v; }
    /// Kinds that react to the saw boss's platform override it and call it.
    virtual void setSafeFromSaw(bool v) { safeFromSaw_ = v; }
    /// Also the tint shown now (no flash).
    void setUserColor(std::uint32_t c);
    /// A flash of the colour that fades back to the user colour over the duration.
    void effectFlash(std::uint32_t color = HIT_FLASH_COLOR, double duration = HIT_FLASH_TIME);
    /// A squash of the view whose force falls linearly to 0 over the duration.
    void effectDistort(double force = DISTORT_FORCE, double duration = DISTORT_TIME,
                       unsigned type = EFFECT_DISTORT_SHAKE);
    void disableShadow();
    void addCollisionGroup(std::string_view name);
    void removeCollisionGroup(std::string_view name);
    void addCollisionMask(std::string_view name);
    void removeCollisionMask(std::string_view name);
    /// One-shot listener of signalDestroyed; with a guard it is dropped once the guard's owner is gone.
    eng::Signal<>::Id addDestroyEvent(std::function<void()> whatToDo);
    eng::Signal<>::Id addDestroyEvent(std::weak_ptr<const void> guard, std::function<void()> whatToDo);
    void removeDestroyEvent(eng::Signal<>::Id id);
    /// One-shot listener of signalScore; with a guard it is dropped once the guard's owner is gone.
    eng::Signal<>::Id addScoreEvent(std::function<void()> whatToDo);
    eng::Signal<>::Id addScoreEvent(std::weak_ptr<const void> guard, std::function<void()> whatToDo);

    // ---- settings -----------------------------------------------------------------------------------------
    /// Margin in pixels of the view checks; 0 (or not a number) takes the larger side of the view at the
    /// second update.
    double outOfScreenDestructionDistance() const { return outOfScreenDestructionDistance_; }
    void setOutOfScreenDestructionDistance(double v) { outOfScreenDestructionDistance_ = v; }
    /// While on, an object outside the grown view is killed.
    bool outOfScreenDestroyEnabled() const { return outOfScreenDestroyEnabled_; }
    void setOutOfScreenDestroyEnabled(bool on) { outOfScreenDestroyEnabled_ = on; }
    /// Whether coming into view arms the rule above; initialize turns it on, so an object that must stay
    /// clears it after the base construction (or after the base initialize).
    bool outOfScreenDestructionEnabledWhenEnterScreen() const { return armOnEnterScreen_; }
    void setOutOfScreenDestructionEnabledWhenEnterScreen(bool on) { armOnEnterScreen_ = on; }
    /// Scale factors of the view, applied at each effects update.
    double userScaleX() const { return userScaleX_; }
    double userScaleY() const { return userScaleY_; }
    void setUserScale(double sx, double sy) {
        userScaleX_ = sx;
        userScaleY_ = sy;
    }
    /// Angular speed of the bounce distortion, radians of phase per second.
    double bounceness() const { return bounceness_; }
    void setBounceness(double v) { bounceness_ = v; }

    // ---- signals ------------------------------------------------------------------------------------------
    /// At the end of die.
    eng::Signal<>& signalDead() { return signalDead_; }
    /// By destroy, when the gameplay state removes the object for good.
    eng::Signal<>& signalDestroyed() { return signalDestroyed_; }
    /// By a rewarded death, before the points are added.
    eng::Signal<>& signalScore() { return signalScore_; }

  protected:
    explicit Thing(Key key, std::string_view name = "thing",
                   std::shared_ptr<const eng::Params> params = nullptr, Adding adding = Adding::ToState);

    // ---- construction hooks, in the order they run --------------------------------------------------------
    /// First step: the default draw group, the automatic off-screen margin.
    virtual void initThing();
    /// Second step: declare categories and masks (recorded; the body comes later).
    virtual void initCollisionInfo() {}
    /// Third step: build the views with addView.
    virtual void initViews() {}
    /// The steps of a subclass that follow the base construction.
    virtual void afterConstruct() {}

    // ---- contact and appearance hooks ---------------------------------------------------------------------
    virtual void handleBeginContactWithFinger(Finger& /*finger*/) {}
    virtual void handleEndContactWithFinger(Finger& /*finger*/) {}
    /// Once, when the object first comes into view.
    virtual void onFirstAppearanceToScreen() {}

    // ---- body steps, in the order the framework runs them -------------------------------------------------
    void defineBody() override {}
    /// The catalogue body, or the default one; user data leads back to the object.
    void createBody() override;
    void createMaterial() override {}
    /// The default circle (radius) or box (width x height), unless the body has shapes or a catalogue name.
    void createShape() override;
    /// Every shape a sensor, the filter applied (the framework's fixture step).
    void createFixture() override;
    /// Puts the body into the physics world.
    void createConstraint() override;

    // ---- for subclasses -----------------------------------------------------------------------------------
    /// Registers a view (only inside initViews); its index.
    std::size_t addView(std::shared_ptr<eng::DisplayObject> image);
    /// Shows a view; onComplete is kept for clips.
    void changeView(std::size_t viewID, std::function<void()> onComplete = {});
    /// Takes a copy of the catalogue body and its anchor.
    void setPeName(std::string_view name);
    /// Adds a sensor shape to the body (offsets from the body's origin) and remembers it, so that
    /// setCustomShapePivot can move it.
    void addShape(const BodyShape& shape);
    void addCircleShape(double radius, Vector2D centre);
    void addPolygonShape(const std::vector<Vector2D>& vertices);
    /// Makes that view point (pixels from the view's top-left) the origin of view and body.
    void setCustomShapePivot(double newPivotX, double newPivotY);
    /// Takes a shadow from the pool: the default picture without a texture name.
    std::shared_ptr<Shadow> enableShadow(std::string_view textureName = {}, double pivotX = UNSET_PIVOT,
                                         double pivotY = UNSET_PIVOT);
    /// Moves the shadow to the object and lets it redraw.
    void updateShadow();
    /// Dispatches signalScore, then the kill points to the score buffer.
    void score();
    void setPointsForKill(std::int32_t p) { pointsForKill_ = p; }
    /// The size of the default shape (before the body is built; the record may set them too).
    void setRadius(double r) { radius_ = r; }
    void setSize(double w, double h) {
        width_ = w;
        height_ = h;
    }
    /// Force of the shake that hit starts.
    void setEffectDistortForceDefault(double force) { effectDistortForceDefault_ = force; }
    /// Off stops the tint, size and distortion updates (powers turn it off).
    void setEffectsUpdateEnabled(bool on) { enableEffectsUpdate_ = on; }

  private:
    static std::string unqualifiedName(const std::type_info& type);
    // Each class made through create() has its name worked out and kept at start-up, so the first spawn of a
    // class late in a run allocates nothing for its name.
    static bool knowClassName(const std::type_info& type);
    template <typename T>
    static inline const bool classNameKnown_ = knowClassName(typeid(T));
    /// The construction sequence, then the subclass's afterConstruct().
    static void finish(const std::shared_ptr<Thing>& thing);
    void construct(const std::shared_ptr<Thing>& self);
    void applyFilter();
    void releaseBody();
    void effectsUpdate(double dt);
    void syncBody();
    bool inCamera(double margin) const;

    std::weak_ptr<Thing> self_;
    eng::SignalGuard guard_;
    std::shared_ptr<const eng::Params> ctorParams_;
    Adding adding_ = Adding::ToState;

    eng::Signal<> signalDead_;
    eng::Signal<> signalDestroyed_;
    eng::Signal<> signalScore_;

    double outOfScreenDestructionDistance_ = 0;
    bool outOfScreenDestroyEnabled_ = false;
    bool armOnEnterScreen_ = true;
    bool hasBeenOnScreen_ = false;
    bool addedToWarning_ = false;

    std::uint32_t collisionGroup_ = 0;
    std::uint32_t collisionMask_ = 0;
    bool contactsOn_ = false;
    const std::string* peName_ = &eng::NameTable::intern({});  // kept in the name table
    bool hasPeBody_ = false;
    Vector2D peAnchor_;
    std::shared_ptr<eng::Space> space_;
    eng::Body* body_ = nullptr;
    std::vector<BodyShape, eng::RecyclingAllocator<BodyShape>> shapes_;
    double radius_ = 0;
    double width_ = DEFAULT_SIZE;
    double height_ = DEFAULT_SIZE;

    std::shared_ptr<eng::Sprite> holder_;
    // Things come and go all the time: their lists' memory is recycled.
    std::vector<std::shared_ptr<eng::DisplayObject>,
                eng::RecyclingAllocator<std::shared_ptr<eng::DisplayObject>>>
        views_;
    bool viewsReady_ = false;
    std::size_t currentView_ = 0;
    std::shared_ptr<Shadow> shadow_;
    bool firstFrameDelay_ = false;
    bool secondFrameDelay_ = false;

    bool enableEffectsUpdate_ = true;
    double effectDistortForceDefault_ = DEFAULT_HIT_SHAKE_FORCE;
    std::uint32_t userColor_ = DEFAULT_USER_COLOR;
    std::uint32_t colorNow_ = DEFAULT_USER_COLOR;
    double userScaleX_ = 1;
    double userScaleY_ = 1;
    double effectsWidth_ = 1;
    double effectsHeight_ = 1;
    double bounceness_ = DEFAULT_BOUNCENESS;
    double distortionDuration_ = 0;
    double distortionForce_ = 0;
    double distortionDecay_ = 0;
    unsigned distortType_ = EFFECT_DISTORT_BOUNCE;
    double flashIncreaseR_ = 0;
    double flashIncreaseG_ = 0;
    double flashIncreaseB_ = 0;
    double originalWidth_ = 0;
    double originalHeight_ = 0;
    double originalX_;
    double originalY_;
    bool originalTaken_ = false;

    std::int32_t pointsForKill_ = 0;
    bool isActive_ = true;
    double maxLife_ = 1;
    double life_ = 1;
    double damage_ = 0;
    bool safeFromSaw_ = false;
};

}  // namespace game
