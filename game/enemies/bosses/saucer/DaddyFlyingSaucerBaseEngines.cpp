/*
 * Drives the ring that carries the engines and keeps watch over whether they still run. Engines
 * are mounted only when the rise ends, so until then the list is empty and the ring cannot report
 * them dead. From then on each update recounts the running ones and latches the dead flag at zero;
 * enginesOn() is what clears that latch.
 */
#include "game/enemies/bosses/saucer/DaddyFlyingSaucerBaseEngines.hpp"

#include <cmath>
#include <numbers>

#include "game/enemies/bosses/saucer/DaddyFlyingSaucerEngine.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"

namespace game {

DaddyFlyingSaucerBaseEngines::DaddyFlyingSaucerBaseEngines(Key key)
    : DaddyFlyingSaucerPiece(key, "daddyFlyingSaucerBase2", "img_daddy_flying_saucer_base2_off",
                             "img_daddy_flying_saucer_base2_on") {}

void DaddyFlyingSaucerBaseEngines::initThing() {
    DaddyFlyingSaucerPiece::initThing();
    setPeName("pe_daddy_flying_saucer_base2");
    // The base class copies the normal maximum in afterConstruct(), so it has to be set by then.
    // At 3 degrees/s² the ring needs about 6.7 s to reach 20 degrees/s.
    rotationNormalMaxSpeed = 20;
    rotationNormalAcceleration = 3;
    rotationUltraSpinMaxSpeed = 400;
    rotationUltraSpinAcceleration = 200;
}

void DaddyFlyingSaucerBaseEngines::onAppeared() {
    DaddyFlyingSaucerPiece::onAppeared();
    for (int i = 0; i < N_ENGINES; ++i) {
        // Diagonal places: engine 0 sits at 45 degrees, about (33.6, 33.6) from the centre, with
        // start angle -90; engine 1 sits at 135 degrees with start angle 0.
        const double angle = (90.0 * i + 45) * std::numbers::pi / 180;
        auto engine = Thing::create<DaddyFlyingSaucerEngine>();
        mountSlot({.offsetX = ENGINE_RADIUS * std::cos(angle),
                   .offsetY = ENGINE_RADIUS * std::sin(angle),
                   .startAngle = 90.0 * i - 90},
                  engine);
        engines_.emplace_back(engine);
    }
}

std::vector<DaddyFlyingSaucerEngine*> DaddyFlyingSaucerBaseEngines::engines() const {
    std::vector<DaddyFlyingSaucerEngine*> out;
    // A reference may have gone empty or its engine been killed; both are skipped, so callers need
    // no null check.
    for (const auto& e : engines_)
        if (auto* engine = e.get(); engine && !engine->killed()) out.push_back(engine);
    return out;
}

void DaddyFlyingSaucerBaseEngines::enginesOn() {
    for (auto* engine : engines()) engine->turnOn();
    enginesDead_ = false;
}

void DaddyFlyingSaucerBaseEngines::update(double dt) {
    DaddyFlyingSaucerPiece::update(dt);
    if (killed()) return;
    // Repeats each frame past the delay for as long as somebody listens.
    if (timeSinceAppeared_ > FINISH_AFTER && signalFinished.numListeners() > 0) signalFinished.dispatch();
    if (!enginesDead_ && !engines_.empty()) {
        enginesTurnedOn_ = 0;
        for (auto* engine : engines()) enginesTurnedOn_ += engine->isOn() ? 1 : 0;
        if (enginesTurnedOn_ == 0) enginesDead_ = true;
    }
}

}  // namespace game
