#include "game/menu/MenuScreen.hpp"

#include "engine/anim/Clock.hpp"
#include "engine/device/OverlayImage.hpp"
#include "engine/device/OverlayLayer.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Renderer.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Main.hpp"
#include "game/Platform.hpp"
#include "game/menu/MainMenu.hpp"
#include "game/menu/MenuDefaults.hpp"
#include "tools/assetgen/include/EmbeddedImages.hpp"

namespace game {

namespace {

struct Borders {
    bool formed = false;
    bool shown = false;
    std::vector<std::shared_ptr<eng::OverlayImage>> bars;
};

Borders& borders() {
    static Borders b;
    return b;
}

std::shared_ptr<eng::OverlayImage> builtIn(const char* name) {
    const auto* bytes = eng::embeddedImage(name);
    if (!bytes) return nullptr;
    return eng::OverlayImage::fromPng(bytes->data(), bytes->size(), name);
}

eng::Clock& gameClock() {
    return CustomRenderer::instance().gameClock();
}

}  // namespace

MenuScreen::~MenuScreen() {
    if (root_) root_->removeFromParent();
}

void MenuScreen::initialize() {
    App::initialize();
    root_ = std::make_shared<eng::Sprite>();
    if (auto* stage = Platform::get().stage) stage->addChild(root_);
}

void MenuScreen::leave() {
    App::leave();
    if (root_) root_->removeFromParent();
}

std::vector<UiEntry> MenuScreen::uiEntries() const {
    return root_ ? listUi(*root_) : std::vector<UiEntry>{};
}

std::shared_ptr<eng::Tween> MenuScreen::tweenAlpha(const std::shared_ptr<eng::DisplayObject>& target,
                                                   double from, double to, double time,
                                                   eng::Transition transition) {
    target->setAlpha(from);
    std::weak_ptr<eng::DisplayObject> weak = target;
    auto tween = gameClock().tween(target, time, transition);
    tween->fromTo(
        [weak](double v) {
            if (auto t = weak.lock()) t->setAlpha(v);
        },
        from, to);
    return tween;
}

std::shared_ptr<eng::Tween> MenuScreen::tweenX(const std::shared_ptr<eng::DisplayObject>& target, double to,
                                               double time, eng::Transition transition) {
    std::weak_ptr<eng::DisplayObject> weak = target;
    auto tween = gameClock().tween(target, time, transition);
    tween->to(
        [weak](double v) {
            if (auto t = weak.lock()) t->setX(v);
        },
        [weak] {
            auto t = weak.lock();
            return t ? t->x() : 0.0;
        },
        to);
    return tween;
}

std::shared_ptr<eng::Tween> MenuScreen::tweenY(const std::shared_ptr<eng::DisplayObject>& target, double to,
                                               double time, eng::Transition transition) {
    std::weak_ptr<eng::DisplayObject> weak = target;
    auto tween = gameClock().tween(target, time, transition);
    tween->to(
        [weak](double v) {
            if (auto t = weak.lock()) t->setY(v);
        },
        [weak] {
            auto t = weak.lock();
            return t ? t->y() : 0.0;
        },
        to);
    return tween;
}

std::shared_ptr<eng::DisplayObject> MenuScreen::addSubScreenFrame(const std::string& title,
                                                                  double titleFadeTime,
                                                                  eng::Transition transition) {
    root_->addChild(MenuDefaults::getDefaultMenuBackground());
    root_->addChild(MenuDefaults::getDefaultBlacknessQuad());
    auto label = MenuDefaults::getDefaultAppTitle(title);
    root_->addChild(label);
    tweenAlpha(label, 0, 1, titleFadeTime, transition);
    return label;
}

std::shared_ptr<eng::Button> MenuScreen::addBackButton() {
    auto back = MenuDefaults::getMenuButton("Back", [this] { onBackKeyPressed(); });
    const double place = back->y();
    back->setY(BACK_START_Y);
    root_->addChild(back);
    tweenY(back, place, BACK_SLIDE_TIME, "easeOut");
    return back;
}

void MenuScreen::backToMainMenu() {
    changeState(std::make_shared<MainMenu>(false));
}

void MenuScreen::formBlackBordersOverrider() {
    auto& b = borders();
    if (b.formed) return;
    b.formed = true;
    auto* renderer = Platform::get().renderer;
    if (!renderer) return;
    const auto view = renderer->viewport();
    const double w = renderer->deviceWidth(), h = renderer->deviceHeight();
    if (view.x > 0) {
        auto left = builtIn("img_black_bar_vertical_left");
        auto right = builtIn("img_black_bar_vertical_right");
        if (!left || !right) return;
        left->setSize(view.x, h);
        left->setPosition(0, 0);
        right->setSize(w - view.right(), h);
        right->setPosition(view.right(), 0);
        b.bars = {left, right};
    } else if (view.y > 0) {
        auto up = builtIn("img_black_bar_horizontal_up");
        auto down = builtIn("img_black_bar_horizontal_down");
        if (!up || !down) return;
        up->setSize(w, view.y);
        up->setPosition(0, 0);
        down->setSize(w, h - view.bottom());
        down->setPosition(0, view.bottom());
        b.bars = {up, down};
    }
}

void MenuScreen::overrideBlackBorders(double time) {
    auto& b = borders();
    if (b.bars.empty() || b.shown || !Main::middleLayer) return;
    b.shown = true;
    for (auto& bar : b.bars) {
        bar->setAlpha(0);
        Main::middleLayer->add(bar);
        std::weak_ptr<eng::OverlayImage> weak = bar;
        // Tied to no screen: a state change purges the game clock, so the bars finish at once then.
        auto tween = gameClock().tween(bar.get(), time);
        tween->fromTo(
            [weak](double v) {
                if (auto t = weak.lock()) t->setAlpha(v);
            },
            0, 0.7);
        tween->setOnComplete([weak] {
            if (auto t = weak.lock()) t->setAlpha(0.7);
        });
    }
}

bool MenuScreen::blackBordersShown() {
    return borders().shown;
}

void MenuScreen::resetBlackBorders() {
    for (auto& bar : borders().bars) bar->removeFromParent();
    borders() = {};
}

}  // namespace game
