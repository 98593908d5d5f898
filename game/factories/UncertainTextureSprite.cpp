/*
 * Uses a permanent holder sprite as the view and fills it at the first draw that names a texture.
 */
#include "game/factories/UncertainTextureSprite.hpp"

#include "engine/core/RecyclingAllocator.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Sprite.hpp"
#include "game/FingerAssets.hpp"
#include "game/factories/PoolObjectParams.hpp"

namespace game {

UncertainTextureSprite::UncertainTextureSprite(std::string name)
    : eng::GameObject(std::move(name)), holder_(eng::makeRecycled<eng::Sprite>()) {
    setView(holder_);
}

void UncertainTextureSprite::initialize(const eng::Params* params) {
    eng::GameObject::initialize(params);
    // A reused object comes back with its kill flag set, so every draw must clear it.
    setKilled(false);
    auto* r = eng::paramsAs<PoolObjectParams>(params);
    // Later names are ignored: a sprite first drawn with "a" keeps that picture when drawn with
    // "b".
    if (viewUncertain && r && r->textureName && !r->textureName->empty()) {
        viewUncertain = false;
        textureName_ = *r->textureName;
        picture_ = FingerAssets::getImageOrClip(textureName_, textureFPS);
        holder_->addChild(picture_);
    }
}

void UncertainTextureSprite::setVisible(bool on) {
    eng::GameObject::setVisible(on);
    holder_->setVisible(on);
}

}  // namespace game
