#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Signal.hpp"
#include "engine/core/SignalGuard.hpp"
#include "engine/framework/GameObject.hpp"

namespace game {

/// Makes something at a fixed rate once begun, at its world position (or at a fixed screen point), and dies
/// after a given number of burst ends. Derived generators override generate.
class Generator : public eng::GameObject {
  public:
    using GenerationFunction = std::function<void(double x, double y)>;

    /// The running gameplay's: each dispatch costs every begun generator one burst of life.
    static eng::Signal<>& generatorHitSignal();

    /// Throws an "Error:" naming the rate when it is not above 0 (the catch-up loop would never end).
    Generator(double generationsPerSecond, GenerationFunction generationFunction);
    ~Generator() override;

    /// Updates on, clock at 0, subscribed to generatorHitSignal.
    virtual Generator& begin();
    void update(double dt) override;
    /// Brings the next generation that much sooner.
    virtual void increaseTimeCount(double seconds) { timeCount += seconds; }
    Generator& setPosition(double x, double y);
    /// The position relative to the view's top-left corner.
    double screenX() const;
    double screenY() const;
    void setScreenX(double v);
    void setScreenY(double v);
    /// One burst of life less; dies at 0.
    virtual void hit();
    /// Sets the kill flag: the gameplay state then removes the generator.
    virtual void die();
    void destroy() override;
    bool begun() const { return subscribed_; }

    double generationsDelay;
    double x = 0;
    double y = 0;
    double fixedX = 0;
    double fixedY = 0;
    bool isFixed = false;
    std::int32_t numOfBurstsAliveLeft = 1;
    double timeCount = 0;
    GenerationFunction generationFunction;

  protected:
    virtual void generate();

  private:
    void unsubscribe();

    eng::Signal<>::Id hitId_ = 0;
    bool subscribed_ = false;
    eng::SignalGuard guard_;
};

}  // namespace game
