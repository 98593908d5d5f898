/*
 * A prop that adds only its own pe name and one view to what Adornment sets up, so contacts and
 * hits follow the base classes.
 */
#include "game/adornments/AdornSarcophagus.hpp"

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"

namespace game {

AdornSarcophagus::AdornSarcophagus(Key key, double x, double y) : Adornment(key, x, y, "sarcophagus") {}

void AdornSarcophagus::initThing() {
    Adornment::initThing();
    setPeName("pe_sarcophagus_prologue");
}

void AdornSarcophagus::initViews() {
    Adornment::initViews();
    addView(FingerAssets::getImageOrClip("img_sarcophagus_prologue"));
}

}  // namespace game
