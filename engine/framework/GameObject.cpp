/*
 * Stores an object's record, applies it, then runs the body hooks, which are empty here for
 * subclasses to fill. Virtual calls in the constructor would not reach a subclass's overrides, so
 * build() has to be called after construction.
 */
#include "engine/framework/GameObject.hpp"

namespace eng {

GameObject::GameObject(std::string_view name)
    : name_(&NameTable::intern(name)), className_(&NameTable::intern("GameObject")) {}

GameObject::~GameObject() = default;

void GameObject::build(std::shared_ptr<const Params> params) {
    params_ = std::move(params);
    initialize(params_.get());
    // The body comes after the record, so its steps see the final position and size.
    defineBody();
    createBody();
    createMaterial();
    createShape();
    createFixture();
    createConstraint();
}

// Values go through the virtual setters, so overrides see them; a record holding only x = 5 calls
// setX(5) and nothing else.
void GameObject::initialize(const Params* params) {
    if (!params) return;
    applyWith(params->x, [this](double v) { setX(v); });
    applyWith(params->y, [this](double v) { setY(v); });
    applyWith(params->rotation, [this](double v) { setRotation(v); });
    applyWith(params->group, [this](int v) { setGroup(v); });
}

void GameObject::update(double) {}
void GameObject::onRemoved() {}
void GameObject::destroy() {}

// An override of setX runs while y still has its old value.
void GameObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void GameObject::setView(std::shared_ptr<DisplayObject> view) {
    view_ = std::move(view);
}

void GameObject::defineBody() {}
void GameObject::createBody() {}
void GameObject::createMaterial() {}
void GameObject::createShape() {}
void GameObject::createFixture() {}
void GameObject::createConstraint() {}

}  // namespace eng
