/*
 * Runs a prop from the pool draw to its kill. initialize() sets the side, parallax and resting
 * size and hides the picture; update() shows it once in view, kills it after it leaves, and plays
 * the size jitter that damage() starts. The rest position is learnt at the first hit and kept
 * across pool uses, so initialize() and restoreRest() can undo a shift.
 */
#include "game/background/ForegroundProp.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "game/GameplayWorld.hpp"
#include "game/StageSize.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"

namespace game {

ForegroundProp::ForegroundProp(std::string name) : UncertainTextureSprite(std::move(name)) {
    setClassName("ForegroundProp");
    setUpdatesOn(true);
}

ForegroundProp::~ForegroundProp() = default;

void ForegroundProp::registerPooledClass() {
    Factories::pooledClasses().foregroundProp = eng::ClassRef::of<ForegroundProp>("ForegroundProp");
}

std::shared_ptr<eng::Image> ForegroundProp::image() const {
    auto picture = std::dynamic_pointer_cast<eng::Image>(this->picture());
    // A texture that was not found leaves an empty stand-in picture.
    if (!picture || !picture->texture() || picture->texture()->width() <= 0) return nullptr;
    return picture;
}

bool ForegroundProp::shown() const {
    auto picture = image();
    return visible() && picture && picture->visible();
}

void ForegroundProp::initialize(const eng::Params* params) {
    UncertainTextureSprite::initialize(params);
    const auto* record = eng::paramsAs<PoolObjectParams>(params);
    auto picture = image();
    if (!record || !picture) return;
    setGroup(GROUP);
    // A record without these values gives a left prop that moves with the world (parallax 1).
    right_ = record->right.value_or(false);
    setParallaxY(record->parallax.value_or(1));
    _distortionDuration = 0;
    _distortionForce = 0;
    picture->setScaleX(right_ ? 1 : -1);
    picture->setScaleY(1);
    // Measured after the scale reset, so a jitter cut short in the last use cannot enter the
    // resting size.
    restWidth_ = picture->width();
    restHeight_ = picture->height();
    if (restPositionKnown_) picture->setPosition(restX_, restY_);
    picture->setVisible(false);
    inScreen_ = false;
}

void ForegroundProp::update(double timeDelta) {
    UncertainTextureSprite::update(timeDelta);
    auto picture = image();
    if (!picture) {
        kill();
        return;
    }
    auto* world = GameplayWorld::current();
    const Vector2D cam = world ? world->cameraPosition() : Vector2D{};
    const double margin = picture->height();
    // Only y follows the parallax: at factor 1.2 and camera y 1000 the view's top is 1200. The
    // picture's height is the margin on all four sides.
    const bool inView =
        !(x() < cam.x - margin || x() > cam.x + StageSize::WIDTH + margin ||
          y() < cam.y * parallaxY() - margin || y() > cam.y * parallaxY() + StageSize::HEIGHT + margin);
    if (!inView) {
        // A prop placed ahead of the view has not been seen yet and must survive until it has.
        if (inScreen_) kill();
    } else {
        inScreen_ = true;
        picture->setVisible(true);
    }

    if (_distortionDuration > 0 && _distortionForce >= 0) {
        const double sign = right_ ? 1 : -1;
        // Width 200 at force 0.5 and a draw of 0.4 gives 240: scale 1.2, x moved 20 left, or 20
        // right when mirrored.
        const double w = restWidth_ * (1 + eng::random01() * _distortionForce);
        const double h = restHeight_ * (1 + eng::random01() * _distortionForce);
        picture->setScaleX(sign * w / restWidth_);
        picture->setScaleY(h / restHeight_);
        // Grows about its centre: a mirrored picture extends to the left of its x.
        picture->setX(restX_ - sign * (w - restWidth_) / 2);
        picture->setY(restY_ - (h - restHeight_) / 2);
        _distortionDuration -= timeDelta;
        _distortionForce -= _distortionDecay * timeDelta;
    } else {
        restoreRest();
    }
}

void ForegroundProp::restoreRest() {
    auto picture = image();
    if (!picture) return;
    picture->setScaleX(right_ ? 1 : -1);
    picture->setScaleY(1);
    if (restPositionKnown_) picture->setPosition(restX_, restY_);
}

void ForegroundProp::damage(double intensity) {
    intensity = std::max(intensity, MIN_DAMAGE);
    // A weaker hit never lowers a running jitter, but restarts its full duration; the decay is
    // recomputed so that force and time run out together.
    _distortionForce = std::max(intensity, _distortionForce);
    _distortionDuration = DAMAGE_DURATION;
    _distortionDecay = _distortionForce / DAMAGE_DURATION;
    // Taken once only: a later hit may land mid-jitter, when the picture is already shifted.
    if (!restPositionKnown_) {
        if (auto picture = image()) {
            restPositionKnown_ = true;
            restX_ = picture->x();
            restY_ = picture->y();
        }
    }
}

}  // namespace game
