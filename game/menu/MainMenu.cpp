/*
 * Builds the title screen in two stages: the background and mute button first, then the title,
 * buttons and links, either at once or when the logo intro ends. update() advances introTime_, and
 * applyIntro() works out the logos, cover and scroll from that one number before it finally builds
 * the menu. Both stages place the background through a single progress value. Once the title has
 * grown to full size, update() also makes it shake now and then.
 */
#include "game/menu/MainMenu.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Clock.hpp"
#include "engine/anim/Transition.hpp"
#include "engine/core/Random.hpp"
#include "engine/device/Runtime.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/framework/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/Main.hpp"
#include "game/Platform.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/menu/MenuDefaults.hpp"
#include "game/menu/credits/AppCredits.hpp"
#include "game/menu/highscores/AppHighscores.hpp"
#include "game/menu/options/AppOptions.hpp"
#include "game/menu/play/AppPlay.hpp"

namespace game {

namespace {

// The intro, step by step on its own clock: logo fades, the cover's fade, then the scroll.
constexpr double kLogoIn = 0.5;
constexpr double kLogoOut = 2;
constexpr double kCoverFade = 2;
constexpr double kScroll = 2;

// Progress of a step that starts at `from` and lasts `length`, eased.
double stepProgress(double t, double from, double length, const eng::Transition& ease) {
    // This test comes first, so a step of zero length gives 0 at exactly `from` and 1 just after
    // it.
    if (t <= from) return 0;
    if (length <= 0 || t >= from + length) return 1;
    return ease((t - from) / length);
}

}  // namespace

MainMenu::MainMenu(bool withIntro) : withIntro_(withIntro) {
    formBlackBordersOverrider();
    Main::ensureInputTouch();
}

MainMenu::~MainMenu() = default;

// The layers go in back to front, so the menu draws over the background. The mute button is added
// after the cover, which keeps it visible during the intro.
void MainMenu::initialize() {
    MenuScreen::initialize();
    stageWidth_ = StageSize::WIDTH;
    stageHeight_ = StageSize::HEIGHT;
    backLayer_ = std::make_shared<eng::Sprite>();
    menuLayer_ = std::make_shared<eng::Sprite>();
    root_->addChild(backLayer_);
    root_->addChild(menuLayer_);
    initializeBackground();
    mute_ = MenuDefaults::getMuteButton();
    mute_->setPosition(140, 3);
    mute_->setAlpha(0.5);
    if (withIntro_) {
        blackQuad_ = std::make_shared<eng::Quad>(stageWidth_, stageHeight_, 0x000000);
        backLayer_->addChild(blackQuad_);
        backLayer_->addChild(mute_);
        initializeIntro();
    } else {
        backLayer_->addChild(mute_);
        initializeMenu();
    }
}

void MainMenu::initializeBackground() {
    for (const auto& name : FingerAssets::getTextureNames("img_menu_bg")) {
        auto layer = MenuDefaults::getNamedImage(name);
        background_.push_back(layer);
        backLayer_->addChild(layer);
    }
    setBackgroundTime(0);
}

double MainMenu::lastBackgroundPosition() const {
    if (background_.empty()) return 0;
    return stageHeight_ - background_.front()->height();
}

// Layer i starts at LAYER_GAP * i, and all of them meet at layer 0's end position. With an end of
// -100, layer 2 lies at 40 for t = 0, at 20 - 50 = -30 for 0.5 and at -100 for 1.
void MainMenu::setBackgroundTime(double t) {
    backgroundTime_ = t;
    const double end = lastBackgroundPosition();
    for (std::size_t i = 0; i < background_.size(); ++i)
        background_[i]->setPosition(0, (1 - t) * LAYER_GAP * double(i) + t * end);
}

// The logos must exist before applyIntro(), which uses both without a null test. Calling it here
// sets the picture for time 0.
void MainMenu::initializeIntro() {
    initializeLogos();
    introRunning_ = true;
    applyIntro();
}

void MainMenu::initializeLogos() {
    for (const char* name : {"img_logo_studio", "img_logo_tavorin"}) {
        auto logo = MenuDefaults::getNamedImage(name);
        const double w = logo->width(), h = logo->height();
        // Keeps the scale from dividing by zero when the texture is missing. A logo 320 wide on a
        // stage of 160 gets 128 / 320 = 0.4.
        if (w > 0 && h > 0) {
            logo->setPivotX(w / 2);
            logo->setPivotY(h / 2);
            logo->setScale(stageWidth_ * 0.8 / w);
        }
        logo->setPosition(stageWidth_ / 2, stageHeight_ / 2);
        logo->setAlpha(0);
        backLayer_->addChild(logo);
        (logoStudio_ ? logoPartner_ : logoStudio_) = logo;
    }
}

// Comes to 2 * 2.5 + 2 + 2 = 9 seconds, or 7 without a scroll. It looks at where layer 0 lies now,
// so it drops from 9 to 7 once the scroll arrives; applyIntro() is past 7 by then, so its end test
// still holds.
double MainMenu::introLength() const {
    const double scroll =
        background_.empty() || background_.front()->y() == lastBackgroundPosition() ? 0 : kScroll;
    return 2 * (kLogoIn + kLogoOut) + kCoverFade + scroll;
}

// Nothing carries over from the previous frame, so a long frame or the fast speed can jump over
// steps without leaving one half done.
void MainMenu::applyIntro() {
    static const eng::Transition easeOut("easeOut"), easeIn("easeIn"), easeInOut("easeInOut"), linear;
    const double t = introTime_;
    auto logoAlpha = [&](double start) {
        if (t < start + kLogoIn) return stepProgress(t, start, kLogoIn, easeOut);
        return 1 - stepProgress(t, start + kLogoIn, kLogoOut, easeIn);
    };
    logoStudio_->setAlpha(logoAlpha(0));
    logoPartner_->setAlpha(logoAlpha(kLogoIn + kLogoOut));
    const double coverStart = 2 * (kLogoIn + kLogoOut);
    blackQuad_->setAlpha(1 - stepProgress(t, coverStart, kCoverFade, linear));
    const double scrollStart = coverStart + kCoverFade;
    const double scroll = introLength() - scrollStart;
    if (t > scrollStart) setBackgroundTime(stepProgress(t, scrollStart, scroll, easeInOut));
    // The last step ends at its first advance past its start, even when it takes no time.
    if (t >= introLength() && t > scrollStart) {
        // Cleared first, so update() stops calling in here and the menu is built once.
        introRunning_ = false;
        initializeMenu();
    }
}

// Creates the button without adding it to a layer; initializeMenu() does that last. The position
// replaces the one getMenuButton() set.
std::shared_ptr<eng::Button> MainMenu::addMenuButton(const std::string& label, double top, double fromX,
                                                     int texture, double height,
                                                     std::function<void()> onClick) {
    auto button = MenuDefaults::getMenuButton(label, std::move(onClick), BUTTON_WIDTH, height, texture);
    button->setName(MenuDefaults::skinTextureName(texture, MenuDefaults::BUTTON_STYLE_ID_DEFAULT));
    button->setPosition(fromX, top);
    return button;
}

void MainMenu::initializeMenu() {
    SoundSystemProxy::playBGM("bgm_menu");
    setBackgroundTime(1);

    auto clip = FingerAssets::getImageOrClip("img_game_logo", 60, true, true);
    clip->setName("img_game_logo");
    if (clip->width() > 0) {
        clip->setPivotX(clip->width() / 2);
        clip->setPivotY(clip->height() / 2);
    }
    clip->setPosition(TITLE_X, TITLE_Y);
    clip->setScale(0);
    title_ = clip;
    {
        std::weak_ptr<eng::Image> weak = clip;
        auto tween = CustomRenderer::instance().gameClock().tween(clip, 1, "easeOutBounce");
        tween->fromTo(
            [weak](double v) {
                if (auto t = weak.lock()) t->setScale(v);
            },
            0, 1);
    }

    const double centreX = stageWidth_ / 2 - BUTTON_WIDTH / 2;
    const double left = -BUTTON_WIDTH, right = stageWidth_ + BUTTON_WIDTH;
    using D = MenuDefaults;
    // The tops come to 95, 127, 149, 171 and 193, with the links at 215. Play is 27 high and the
    // others 17, so steps of 32 and 22 both leave a gap of 5.
    double top = TITLE_Y + 45;
    playApp_ = addMenuButton("Play", top, left, D::BUTTON_TEXTURE_ID_RED, 27,
                             [this] { changeState(std::make_shared<AppPlay>()); });
    top += 22 + 10;
    optionsApp_ = addMenuButton("Options", top, right, D::BUTTON_TEXTURE_ID_BLUE, 17,
                                [this] { changeState(std::make_shared<AppOptions>()); });
    top += 22;
    highscoresApp_ = addMenuButton("Highscores", top, left, D::BUTTON_TEXTURE_ID_BLUE, 17,
                                   [this] { changeState(std::make_shared<AppHighscores>()); });
    top += 22;
    creditsApp_ = addMenuButton("Credits", top, right, D::BUTTON_TEXTURE_ID_BLUE, 17,
                                [this] { changeState(std::make_shared<AppCredits>()); });
    top += 22;
    auto* runtime = Platform::get().runtime;
    // Without a runtime the button is offered too. On iOS exitApp_ stays null, which queue() and
    // the loop that fills menuLayer_ both allow for.
    const bool canQuit = !runtime || runtime->manufacturer().find("iOS") == std::string::npos;
    if (canQuit)
        exitApp_ = addMenuButton("Exit Game", top, left, D::BUTTON_TEXTURE_ID_BLUE, 17, [] {
            if (auto* rt = Platform::get().runtime) rt->requestQuit();
            if (auto* engine = Platform::get().engine) engine->requestQuit();
        });
    top += 22;

    tweenX(playApp_, centreX, BUTTON_SLIDE_TIME, "easeOut");
    auto queue = [&](const std::shared_ptr<eng::Button>& button, double start) {
        if (!button) return;
        std::weak_ptr<eng::Button> weak = button;
        addTweenToLine(start, button.get(), BUTTON_SLIDE_TIME, [weak, centreX](eng::Tween& tween) {
            tween.setTransition("easeOut");
            // The start is read through a callback, so the slide sets out from the button's
            // current x. The weak pointers don't keep the button alive.
            tween.to(
                [weak](double v) {
                    if (auto b = weak.lock()) b->setX(v);
                },
                [weak] {
                    auto b = weak.lock();
                    return b ? b->x() : 0.0;
                },
                centreX);
        });
    };
    queue(optionsApp_, 0.09);
    queue(highscoresApp_, 0.06);
    queue(creditsApp_, 0.09);
    queue(exitApp_, 0.12);

    overrideBlackBorders(0.6);

    auto veil = std::make_shared<eng::Quad>(stageWidth_, stageHeight_, 0x5555AE);
    // The veil covers the whole stage above backLayer_, so without this it could take touches
    // meant for the mute button.
    veil->setTouchable(false);
    veil->setBlendMode(eng::BlendMode::Screen);
    tweenAlpha(veil, 0, 0.3, 1, "easeIn");

    const double linkY = top;  // the place after the last button, kept without "Exit Game"
    const double linkStarts[] = {0.32, 0.38, 0.41};
    const double linkCentres[] = {50, 80, 110};
    // Relies on the three link ids being consecutive, as the result is used without a null test.
    for (int i = 0; i < 3; ++i) {
        auto link = MenuDefaults::getMenuLinkButtonPremade(MenuDefaults::LINK_BUTTON_FACEBOOK + i);
        // Centred on its x; the pivot half a pixel in is the button's own.
        link->setPosition(linkCentres[i] - link->boxWidth() / 2 + link->pivotX(), stageHeight_ + 20);
        std::weak_ptr<eng::Button> weak = link;
        addTweenToLine(linkStarts[i], link.get(), BUTTON_SLIDE_TIME, [weak, linkY](eng::Tween& tween) {
            tween.setTransition("easeOut");
            tween.to(
                [weak](double v) {
                    if (auto b = weak.lock()) b->setY(v);
                },
                [weak] {
                    auto b = weak.lock();
                    return b ? b->y() : 0.0;
                },
                linkY);
        });
        links_.push_back(link);
    }

    menuLayer_->addChild(veil);
    menuLayer_->addChild(title_);
    for (const auto& b : {optionsApp_, playApp_, creditsApp_, highscoresApp_, exitApp_})
        if (b) menuLayer_->addChild(b);
    for (const auto& link : links_) menuLayer_->addChild(link);
}

// Time moves on before the touch is read, so a new speed counts from the next frame. If a touch
// starts and ends within one frame, the second test wins and the speed is 1.
void MainMenu::update(double dt) {
    introTime_ += dt * introVelocity_;
    if (auto* engine = Platform::get().engine) {
        if (engine->input().isTriggered("touchInit")) introVelocity_ = FAST_INTRO;
        if (engine->input().isTriggered("touchFinish")) introVelocity_ = 1;
    }
    if (introRunning_) applyIntro();
    MenuScreen::update(dt);
    glitchTitle(dt);
}

// Waits for the opening tween to reach a scale of 1. The timer then allows half a second of
// shaking, ends it with a tilt and falls to between -3 and -6, which gives 3 to 6 seconds of rest.
// Clearing the rotation first limits a tilt to one frame.
void MainMenu::glitchTitle(double dt) {
    if (!title_ || title_->scaleY() != 1) return;
    title_->setRotation(0);
    glitchTimer_ += dt;
    if (glitchTimer_ > 0.5) {
        title_->setRotation((eng::random01() - 0.5) * 0.1 * std::numbers::pi);
        glitchTimer_ = -3 - 3 * eng::random01();
    } else if (glitchTimer_ > 0) {
        // Separate variables fix the order of the two random calls, which C++ leaves open between
        // function arguments. The offsets start from the title's constants, so they can't add up
        // over time.
        const double rx = eng::random01();
        const double ry = eng::random01();
        title_->setPosition(TITLE_X + (rx - 0.5) * 2, TITLE_Y + (ry - 0.5) * 1);
        if (eng::random01() < 0.01) title_->setRotation((eng::random01() - 0.5) * 0.1 * std::numbers::pi);
    }
}

void MainMenu::onSearchKeyPressed() {
    changeState(std::make_shared<AppOptions>());
}

}  // namespace game
