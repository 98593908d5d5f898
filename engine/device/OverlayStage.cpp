/*
 * Roots the tree, starts its drawing and routes pointer events through it. For each event, pointer
 * finds the node under the point, settles whether the overlay owns the event, and then tells the
 * nodes below the stage.
 */
#include "engine/device/OverlayStage.hpp"

#include <memory>
#include <vector>

#include "engine/display/Renderer.hpp"

namespace eng {

OverlayStage::OverlayStage(int deviceWidth, int deviceHeight) : width_(deviceWidth), height_(deviceHeight) {}

void OverlayStage::resize(int deviceWidth, int deviceHeight) {
    if (deviceWidth == width_ && deviceHeight == height_) return;
    width_ = deviceWidth;
    height_ = deviceHeight;
    resized.dispatch();
}

void OverlayStage::draw(Renderer& renderer) {
    Clips clips;
    renderer.clearClip();
    render(renderer, 0, 0, 1, clips);
}

bool OverlayStage::pointer(OverlayPhase phase, double px, double py) {
    const OverlayNode* target = findTarget(px - x(), py - y(), false);
    bool taken = target != nullptr;
    switch (phase) {
        case OverlayPhase::Began:
            pressing_ = true;
            captured_ = taken;
            break;
        case OverlayPhase::Moved:
            // Ownership stays as decided at Began: a drag that started on the game remains the
            // game's even over a button. The target passed to the nodes is still the one under the
            // point now.
            if (pressing_) taken = captured_;
            break;
        case OverlayPhase::Ended:
            if (pressing_) taken = captured_;
            pressing_ = captured_ = false;
            break;
    }
    // The nodes are held for the whole round: a button's handler may take any of them off the stage.
    std::vector<std::shared_ptr<OverlayNode>> nodes;
    for (std::size_t i = 0; i < numChildren(); ++i) collect(childAt(i), nodes);
    // A handler earlier in the round may have taken a node off, so membership is checked again
    // before each call.
    for (const auto& n : nodes)
        if (n->stage() == this) n->pointerNotice(phase, target);
    return taken;
}

}  // namespace eng
