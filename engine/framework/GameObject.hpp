#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/NameTable.hpp"
#include "engine/core/Ref.hpp"
#include "engine/framework/Params.hpp"

namespace eng {

class DisplayObject;
class PoolBase;
class State;

/// Something a State owns and updates each frame: name, parameter record, view in a draw group, kill flag.
/// The framework does not draw; the game files views into its layers. Body hooks are no-ops for the game to
/// fill.
class GameObject : public RefTarget {
  public:
    explicit GameObject(std::string_view name = "GameObject");
    ~GameObject() override;

    /// The framework set-up: keeps the record, runs initialize(record), then the body steps in order.
    void build(std::shared_ptr<const Params> params = nullptr);
    /// Applies the record to the properties (base: x, y, rotation, group). Runs at build and at every pool
    /// draw.
    virtual void initialize(const Params* params);
    /// Per-frame step with the frame's dt, while updates are on and the kill flag is clear.
    virtual void update(double dt);
    /// Runs whenever the state takes the object out (before destroy() or the return to its pool).
    virtual void onRemoved();
    /// Runs once when the object ends for good (removed while not pooled, pool cleared, state torn down).
    virtual void destroy();

    /// Names repeat from a fixed set (classes, pictures): each is kept once, in the name table.
    const std::string& name() const { return *name_; }
    void setName(std::string_view name) { name_ = &NameTable::intern(name); }
    /// Class name for the dump; ClassRef::create sets it.
    const std::string& className() const { return *className_; }
    void setClassName(std::string_view name) { className_ = &NameTable::intern(name); }

    /// The last record given at build or draw (may be null).
    const Params* params() const { return params_.get(); }
    void setParams(std::shared_ptr<const Params> params) { params_ = std::move(params); }

    double x() const { return x_; }
    double y() const { return y_; }
    double rotation() const { return rotation_; }
    virtual void setX(double x) { x_ = x; }
    virtual void setY(double y) { y_ = y; }
    /// Degrees.
    virtual void setRotation(double degrees) { rotation_ = degrees; }
    void setPosition(double x, double y);
    /// Parallax factors: the view is drawn at the position minus the camera position times them (1 moves
    /// with the world, 0 stays on the screen).
    double parallaxX() const { return parallaxX_; }
    double parallaxY() const { return parallaxY_; }
    void setParallaxX(double factor) { parallaxX_ = factor; }
    void setParallaxY(double factor) { parallaxY_ = factor; }

    bool visible() const { return visible_; }
    /// Pools hide free objects through this; the game's base forwards it to the view.
    virtual void setVisible(bool on) { visible_ = on; }

    const std::shared_ptr<DisplayObject>& view() const { return view_; }
    void setView(std::shared_ptr<DisplayObject> view);
    int group() const { return group_; }
    /// The game's base re-files the view in its layer here.
    virtual void setGroup(int group) { group_ = group; }

    bool killed() const { return killed_; }
    /// Sets the kill flag: the state removes the object (or returns it to its pool) after the frame.
    void kill() { killed_ = true; }
    void setKilled(bool on) { killed_ = on; }
    bool updatesOn() const { return updatesOn_; }
    void setUpdatesOn(bool on) { updatesOn_ = on; }

    /// The pool the object came from, or null.
    std::shared_ptr<PoolBase> pool() const { return pool_.lock(); }
    void setPool(std::weak_ptr<PoolBase> pool) { pool_ = std::move(pool); }
    /// The state holding the object, or null; valid for the current frame only.
    State* state() const { return state_; }

  protected:
    virtual void defineBody();
    virtual void createBody();
    virtual void createMaterial();
    virtual void createShape();
    virtual void createFixture();
    virtual void createConstraint();

  private:
    friend class State;

    const std::string* name_;
    const std::string* className_;
    std::shared_ptr<const Params> params_;
    std::shared_ptr<DisplayObject> view_;
    std::weak_ptr<PoolBase> pool_;
    State* state_ = nullptr;
    double x_ = 0;
    double y_ = 0;
    double rotation_ = 0;
    double parallaxX_ = 1;
    double parallaxY_ = 1;
    int group_ = 0;
    bool visible_ = true;
    bool killed_ = false;
    bool updatesOn_ = true;
};

}  // namespace eng
