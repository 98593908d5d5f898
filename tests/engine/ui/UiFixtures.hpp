#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.hpp"
#include "engine/display/Stage.hpp"
#include "engine/ui/TouchRouter.hpp"
#include "tests/engine/display/Fixtures.hpp"

namespace uifx {

inline std::shared_ptr<eng::Quad> quad(double x, double y, double w, double h, std::uint32_t rgb = 0xFFFFFF) {
    auto q = std::make_shared<eng::Quad>(w, h, rgb);
    q->setPosition(x, y);
    return q;
}

// A stage held by value (as the app holds it) with a router and a listener on the stage that logs what
// reaches it.
struct Touches {
    eng::Stage stage{{160, 240}};
    eng::TouchRouter router{stage};
    std::vector<eng::TouchPhase> atStage;

    Touches() {
        router.addListener(stage, [this](eng::TouchEvent& e) { atStage.push_back(e.phase()); });
    }
    bool began(double x, double y) { return send(eng::TouchPhase::Began, x, y); }
    bool moved(double x, double y) { return send(eng::TouchPhase::Moved, x, y); }
    bool ended(double x, double y) { return send(eng::TouchPhase::Ended, x, y); }
    bool hover(double x, double y) { return send(eng::TouchPhase::Hover, x, y); }
    // A press and release at one point.
    void tap(double x, double y) {
        began(x, y);
        ended(x, y);
    }
    bool send(eng::TouchPhase phase, double x, double y) {
        time += 1.0 / 64;
        return router.dispatch(phase, {x, y}, time);
    }
    double time = 0;
};

}  // namespace uifx
