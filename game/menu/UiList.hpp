#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {
class DisplayObject;
}

namespace game {

/// One control as the runner's dump lists it: its kind, text, texture, stage box (top-left) and state.
struct UiEntry {
    std::string type;  // button, label, image, icon, slider
    std::string text;
    std::string texture;
    double x = 0, y = 0, w = 0, h = 0;
    double alpha = 1;
    bool enabled = true;
    std::optional<double> value;  // sliders
};

/// The controls under a display object in draw order: buttons, sliders and chapter icons as one entry each,
/// labels, and images that carry a texture name. Hidden subtrees are left out.
std::vector<UiEntry> listUi(const eng::DisplayObject& root);

}  // namespace game
