/*
 * Turns frame time into calls of generate(). begin() starts the updates and subscribes to one
 * signal shared by the generators, update() collects time and spends it in steps of
 * generationsDelay, and hit() takes a burst of life until die(). The constructor switches updates
 * off, so begin() has to be called first. The position is kept in world coordinates, and the
 * screen accessors convert it through the camera's current position.
 */
#include "game/enemies/generators/Generator.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "game/GameplayWorld.hpp"

namespace game {

namespace {

// A rate of 0 or less would never leave the catch-up loop, or never generate.
double delayOf(double generationsPerSecond) {
    // The negated comparison also catches NaN, which a plain "<= 0" would let through.
    if (!(generationsPerSecond > 0) || !std::isfinite(generationsPerSecond)) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, generationsPerSecond).ptr;
        throw std::runtime_error("Error: a Generator needs a rate above 0 generations per second, not " +
                                 std::string(text, end));
    }
    return 1 / generationsPerSecond;
}

}  // namespace

namespace {

Vector2D viewTopLeft() {
    auto* world = GameplayWorld::current();
    return world ? world->cameraPosition() : Vector2D();
}

}  // namespace

eng::Signal<>& Generator::generatorHitSignal() {
    static eng::Signal<> signal;
    return signal;
}

Generator::Generator(double generationsPerSecond, GenerationFunction generationFunction)
    : eng::GameObject("generator"),
      generationsDelay(delayOf(generationsPerSecond)),
      generationFunction(std::move(generationFunction)) {
    setClassName("Generator");
    setUpdatesOn(false);
}

Generator::~Generator() {
    if (subscribed_) generatorHitSignal().remove(hitId_);
}

Generator& Generator::begin() {
    setUpdatesOn(true);
    timeCount = 0;
    // A second begin() restarts the clock but must not subscribe again, or one dispatch would cost
    // two bursts.
    if (!subscribed_) {
        hitId_ = generatorHitSignal().add(guard_, [this] { hit(); });
        subscribed_ = true;
    }
    return *this;
}

void Generator::update(double dt) {
    timeCount += dt;
    // Redone every frame, so the world position follows the camera; it has to come before the
    // loop, which generates at x and y.
    if (isFixed) {
        setScreenX(fixedX);
        setScreenY(fixedY);
    }
    // A frame that covers several intervals makes every generation due, at the same place.
    while (timeCount > generationsDelay) {
        // The remainder stays on the clock: with a delay of 0.5, a count of 1.2 generates twice
        // and leaves 0.2.
        timeCount -= generationsDelay;
        generate();
    }
}

Generator& Generator::setPosition(double px, double py) {
    x = px;
    y = py;
    eng::GameObject::setPosition(px, py);
    return *this;
}

double Generator::screenX() const {
    return x - viewTopLeft().x;
}

double Generator::screenY() const {
    return y - viewTopLeft().y;
}

void Generator::setScreenX(double v) {
    x = v + viewTopLeft().x;
}

void Generator::setScreenY(double v) {
    y = v + viewTopLeft().y;
}

void Generator::hit() {
    --numOfBurstsAliveLeft;
    if (numOfBurstsAliveLeft <= 0) die();
}

void Generator::die() {
    kill();
}

void Generator::destroy() {
    // Clearing the flag keeps the destructor from removing the same id again.
    if (subscribed_) {
        generatorHitSignal().remove(hitId_);
        subscribed_ = false;
    }
    eng::GameObject::destroy();
}

void Generator::generate() {
    if (generationFunction) generationFunction(x, y);
}

}  // namespace game
