/*
 * Gives a menu screen its own display tree and the building blocks the sub-screens share.
 * initialize creates the root sprite and hangs it on the stage, and both leave and the destructor
 * take it off again. Subclasses call initialize first and then add their frame, content and "Back"
 * button under the root. The tween helpers run on the renderer's game clock and hold their targets
 * weakly, so a running tween's setters cannot touch a destroyed object.
 */
#include "game/menu/MenuScreen.hpp"

#include "engine/anim/Clock.hpp"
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

namespace game {

namespace {

eng::Clock& gameClock() {
    return CustomRenderer::instance().gameClock();
}

// A tween of one coordinate of the target to `to`, from wherever it stands when the tween starts.
std::shared_ptr<eng::Tween> tweenCoordinate(const std::shared_ptr<eng::DisplayObject>& target, double to,
                                            double time, eng::Transition transition,
                                            void (eng::DisplayObject::*set)(double),
                                            double (eng::DisplayObject::*get)() const) {
    // The closures capture a weak pointer, so they do not themselves keep the target alive. Once
    // it is gone the setter does nothing and the getter answers 0.
    std::weak_ptr<eng::DisplayObject> weak = target;
    auto tween = gameClock().tween(target, time, transition);
    tween->to(
        [weak, set](double v) {
            if (auto t = weak.lock()) (t.get()->*set)(v);
        },
        [weak, get] {
            auto t = weak.lock();
            return t ? (t.get()->*get)() : 0.0;
        },
        to);
    return tween;
}

}  // namespace

MenuScreen::~MenuScreen() {
    // Covers a screen destroyed without leave having run. After a normal leave this is a second
    // removal of the same root.
    if (root_) root_->removeFromParent();
}

void MenuScreen::initialize() {
    App::initialize();
    // The frame and button helpers dereference root_ unchecked, so a subclass has to run this
    // before calling them. Without a stage the tree is still built, just not attached.
    root_ = std::make_shared<eng::Sprite>();
    if (auto* stage = Platform::get().stage) stage->addChild(root_);
}

void MenuScreen::leave() {
    App::leave();
    // The root is detached but kept, so view() stays non-null after leaving.
    if (root_) root_->removeFromParent();
}

std::vector<UiEntry> MenuScreen::uiEntries() const {
    return root_ ? listUi(*root_) : std::vector<UiEntry>{};
}

std::shared_ptr<eng::Tween> MenuScreen::tweenAlpha(const std::shared_ptr<eng::DisplayObject>& target,
                                                   double from, double to, double time,
                                                   eng::Transition transition) {
    // Applied at once rather than on the tween's first step, so the target is not drawn at its old
    // opacity in between.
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
    return tweenCoordinate(target, to, time, transition, &eng::DisplayObject::setX, &eng::DisplayObject::x);
}

std::shared_ptr<eng::Tween> MenuScreen::tweenY(const std::shared_ptr<eng::DisplayObject>& target, double to,
                                               double time, eng::Transition transition) {
    return tweenCoordinate(target, to, time, transition, &eng::DisplayObject::setY, &eng::DisplayObject::y);
}

std::shared_ptr<eng::DisplayObject> MenuScreen::addSubScreenFrame(const std::string& title,
                                                                  double titleFadeTime,
                                                                  eng::Transition transition) {
    // The order of adding is the draw order: the veil darkens the background, and the title lies
    // above both. The label is returned so that a screen can lay out its content from the title's
    // edges.
    root_->addChild(MenuDefaults::getDefaultMenuBackground());
    root_->addChild(MenuDefaults::getDefaultBlacknessQuad());
    auto label = MenuDefaults::getDefaultAppTitle(title);
    root_->addChild(label);
    tweenAlpha(label, 0, 1, titleFadeTime, transition);
    return label;
}

std::shared_ptr<eng::Button> MenuScreen::addBackButton() {
    // The press goes through the virtual onBackKeyPressed, so the subclass decides where "Back"
    // leads.
    auto back = MenuDefaults::getMenuButton("Back", [this] { onBackKeyPressed(); });
    // getMenuButton has already put the button at its final place. That y must be read before the
    // next line overwrites it with the start position, since it is where the slide ends.
    const double place = back->y();
    back->setY(BACK_START_Y);
    root_->addChild(back);
    tweenY(back, place, BACK_SLIDE_TIME, "easeOut");
    return back;
}

void MenuScreen::backToMainMenu() {
    changeState(std::make_shared<MainMenu>(false));
}

}  // namespace game
