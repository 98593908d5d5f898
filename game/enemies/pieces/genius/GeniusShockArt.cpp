/*
 * Shows a spark clip, begun at a random frame, on a piece that takes no collisions, is worth no
 * score and is not removed for being off screen. Switching it on or off only toggles the
 * visibility of its view, and that flag is the sole record of the state.
 */
#include "game/enemies/pieces/genius/GeniusShockArt.hpp"

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "game/FingerAssets.hpp"

namespace game {

GeniusShockArt::GeniusShockArt(Key key) : Piece(key, "GeniusShock") {}

void GeniusShockArt::initThing() {
    Piece::initThing();
    setSize(BOX, BOX);
    setScorePoints(0);
}

void GeniusShockArt::initViews() {
    Piece::initViews();
    addView(FingerAssets::getImageOrClip("img_genius_button_shock", CLIP_FPS));
}

void GeniusShockArt::afterConstruct() {
    Piece::afterConstruct();
    disableCollisions();
    // The random start keeps the sparks of several buttons from flickering in step; a still image
    // or an empty clip skips it.
    if (auto clip = std::dynamic_pointer_cast<eng::MovieClip>(shownView()); clip && clip->numFrames() > 0)
        clip->setCurrentFrame(eng::randomIndex(clip->numFrames()));
}

void GeniusShockArt::initialize(const eng::Params* params) {
    Piece::initialize(params);
    setOutOfScreenDestroyEnabled(false);
    setOutOfScreenDestructionEnabledWhenEnterScreen(false);
}

void GeniusShockArt::on() {
    if (auto view = shownView()) view->setVisible(true);
}

void GeniusShockArt::off() {
    if (auto view = shownView()) view->setVisible(false);
}

bool GeniusShockArt::isOn() const {
    const auto view = shownView();
    return view && view->visible();
}

}  // namespace game
