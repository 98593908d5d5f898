/*
 * Builds the options screen from a volume widget and, when there is a game service, a button that
 * turns leaderboards on or off. The button's label and enabled state are worked out again from the
 * stored flag and the sign-in state after each click and each sign-in event. The event callback
 * holds a bare pointer to the screen, so changeState, leave and the destructor each remove it
 * through stopListening.
 */
#include "game/menu/options/AppOptions.hpp"

#include "engine/anim/Tween.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "game/ReportSystem.hpp"
#include "game/database/Database.hpp"
#include "game/menu/MenuDefaults.hpp"
#include "game/menu/options/WidgetVolumeOptions.hpp"
#include "game/online/OnlineServices.hpp"

namespace game {

namespace {

// The setter reaches the target through a weak pointer, so a pending fade neither keeps a removed
// object alive nor touches a destroyed one.
void queueFadeIn(App& app, const std::shared_ptr<eng::DisplayObject>& target, double start, double time) {
    std::weak_ptr<eng::DisplayObject> weak = target;
    app.addTweenToLine(start, target.get(), time, [weak](eng::Tween& tween) {
        tween.fromTo(
            [weak](double v) {
                if (auto t = weak.lock()) t->setAlpha(v);
            },
            0, 1);
    });
}

}  // namespace

AppOptions::~AppOptions() {
    stopListening();
}

std::string AppOptions::switchLabel(bool flagOn, bool signedIn, const std::string& serviceName) {
    if (!flagOn) return "Enable " + serviceName;
    return signedIn ? "Disable " + serviceName : "Wait for service";
}

// False only with the flag on and nobody signed in: the label then reads "Wait for service" and
// the button stays disabled until a refresh finds the sign-in done. With the flag off the sign-in
// state is ignored.
bool AppOptions::switchEnabled(bool flagOn, bool signedIn) {
    return !flagOn || signedIn;
}

void AppOptions::initialize() {
    MenuScreen::initialize();
    auto title = addSubScreenFrame("Options", 0.6);
    widget_ = std::make_shared<WidgetVolumeOptions>();
    widget_->setPosition(0, title->bounds().bottom() + 20);
    widget_->setAlpha(0);
    root_->addChild(widget_);
    queueFadeIn(*this, widget_, 0.1, 0.6);
    addBackButton();

    if (auto* service = OnlineServices::gameService()) {
        const double width = MenuDefaults::SCREEN_WIDTH - 2 * MenuDefaults::MENU_MARGIN;
        switch_ = MenuDefaults::getMenuButton(
            "", [this] { onSwitchLeaderboardsClicked(); }, width);
        switch_->setName(MenuDefaults::skinTextureName(MenuDefaults::BUTTON_TEXTURE_ID_BLUE, 0));
        switch_->setY(MenuDefaults::SCREEN_HEIGHT - MenuDefaults::MENU_MARGIN - MenuDefaults::BUTTON_HEIGHT -
                      22);
        switch_->setAlpha(0);
        root_->addChild(switch_);
        queueFadeIn(*this, switch_, 0.2, 0.6);
        updateLeaderboardsSwitch();
        authListener_ = service->addAuthEventCallback([this] { updateLeaderboardsSwitch(); });
    }
}

void AppOptions::updateLeaderboardsSwitch() {
    auto* service = OnlineServices::gameService();
    if (!switch_ || !service) return;
    const bool flag = Database::isLeaderboardsEnabled();
    const bool signedIn = service->isAuthenticated();
    switch_->setLabel(switchLabel(flag, signedIn, service->getServiceName()));
    switch_->setEnabled(switchEnabled(flag, signedIn));
}

void AppOptions::onSwitchLeaderboardsClicked() {
    auto* service = OnlineServices::gameService();
    if (!service) return;
    if (Database::isLeaderboardsEnabled()) {
        Database::disableLeaderboards();
        updateLeaderboardsSwitch();
        return;
    }
    // The flag is stored before sign-in starts, so the button can show the waiting state
    // meanwhile; the listener refreshes it on sign-in events.
    Database::enableLeaderboards();
    updateLeaderboardsSwitch();
    if (service->isAuthenticated()) return;
    // A failure to start is only reported; the flag stays on.
    try {
        service->authenticate();
        ReportSystem::message("Game service connection through options started ok");
    } catch (const std::exception& e) {
        ReportSystem::error("Game service connection through options start problem", e);
    }
}

// Resetting the id makes a second call do nothing, as when leave is followed by the destructor.
void AppOptions::stopListening() {
    if (!authListener_) return;
    if (auto* service = OnlineServices::gameService()) service->removeAuthEventCallback(*authListener_);
    authListener_.reset();
}

void AppOptions::changeState(std::shared_ptr<App> next) {
    stopListening();
    MenuScreen::changeState(std::move(next));
}

void AppOptions::leave() {
    stopListening();
    MenuScreen::leave();
}

}  // namespace game
