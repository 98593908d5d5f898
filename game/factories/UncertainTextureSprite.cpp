#include "game/factories/UncertainTextureSprite.hpp"

#include "engine/display/Quad.hpp"
#include "engine/display/Sprite.hpp"
#include "game/factories/PoolObjectParams.hpp"

namespace game {

namespace {
// Until the asset front end exists the picture is a plain block of the texture's nominal size.
std::shared_ptr<eng::DisplayObject> placeholderPicture(const std::string& name) {
    if (name.rfind("img_basic_shadow", 0) == 0) return std::make_shared<eng::Quad>(20, 10, 0x000000);
    return std::make_shared<eng::Quad>(16, 16, 0x808080);
}
}  // namespace

UncertainTextureSprite::UncertainTextureSprite(std::string name)
    : eng::GameObject(std::move(name)), holder_(std::make_shared<eng::Sprite>()) {
    setView(holder_);
}

void UncertainTextureSprite::initialize(const eng::Params* params) {
    eng::GameObject::initialize(params);
    setKilled(false);
    auto* r = eng::paramsAs<PoolObjectParams>(params);
    if (viewUncertain && r && r->textureName && !r->textureName->empty()) {
        viewUncertain = false;
        textureName_ = *r->textureName;
        picture_ = placeholderPicture(textureName_);
        holder_->addChild(picture_);
    }
}

void UncertainTextureSprite::setVisible(bool on) {
    eng::GameObject::setVisible(on);
    holder_->setVisible(on);
}

}  // namespace game
