/*
 * Gives the game's screens their key handling, screenshots, delayed tweens and letterbox bars.
 * Held keys, the waiting picture and the bars live in the ScreenBase that startIn() puts into the
 * slot, so they carry over from one screen to the next, while the runtime listeners and the line
 * of tweens belong to each App. A screenshot passes through several steps: screenshot() requests a
 * capture, afterFrame() collects and encodes it, and the dialog's answer decides whether it is
 * written.
 */
#include "game/App.hpp"

#include <map>

#include "engine/anim/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/device/NewFile.hpp"
#include "engine/device/OverlayImage.hpp"
#include "engine/device/OverlayLayer.hpp"
#include "engine/device/Runtime.hpp"
#include "engine/device/SaveDialog.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/display/Renderer.hpp"
#include "engine/framework/Engine.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Platform.hpp"
#include "game/Session.hpp"
#include "tools/assetgen/include/EmbeddedImages.hpp"

namespace game {

namespace {

// What every screen of the run shares: the keys held, the screenshot on its way and the letterbox bars.
struct ScreenBase {
    // A released key stays in the map as false, so an entry alone does not mean the key is down.
    std::map<int, bool> pressedKeys;
    eng::Signal<const App::DialogRecord&> dialogs;
    // Numbers the dialog records, the first being 1.
    int dialogsOpened = 0;
    // The newest screenshot waits here for the dialog's answer; a newer one replaces it.
    std::optional<std::vector<std::uint8_t>> pendingScreenshot;
    // Stays set until a frame hands over its capture.
    bool captureRequested = false;
    // Left or upper bar at 0, right or lower at 1; they are set together.
    std::shared_ptr<eng::OverlayImage> bars[2];

    // The bars lie on the host's overlay, which outlives the session.
    ~ScreenBase() {
        for (auto& b : bars)
            if (b) b->removeFromParent();
    }
};

ServiceSlot<ScreenBase> slot("App");

std::map<int, bool>& pressedKeys() {
    return slot.get().pressedKeys;
}

eng::Signal<const App::DialogRecord&>& dialogs() {
    return slot.get().dialogs;
}

std::optional<std::vector<std::uint8_t>>& pendingScreenshot() {
    return slot.get().pendingScreenshot;
}

bool& captureRequested() {
    return slot.get().captureRequested;
}

}  // namespace

App::~App() = default;

void App::init() {
    initialize();
}

void App::initialize() {
    // Tweens still waiting are dropped even when the listeners are already in place.
    line_.clear();
    auto* runtime = Platform::get().runtime;
    if (!runtime || listening_) return;
    // Keeps a repeated init() from adding every listener twice.
    listening_ = true;
    runtime->keyDown.add(listeners_, [this](const eng::DeviceEvent& e) { onKeyDown(e); });
    runtime->keyUp.add(listeners_, [this](const eng::DeviceEvent& e) { onKeyUp(e); });
    runtime->deactivate.add(listeners_, [this] { onDeactivateApp(); });
    // Exiting runs the same hook as deactivation, so an override has to suit both.
    runtime->exiting.add(listeners_, [this] { onDeactivateApp(); });
    runtime->activate.add(listeners_, [this] { onActivateApp(); });
}

void App::removeListeners() {
    // Cleared along with the listeners, so that a later init() can add them again.
    listening_ = false;
    listeners_.release();
}

void App::leave() {
    removeListeners();
}

void App::changeState(std::shared_ptr<App> next) {
    // The listeners capture this, so they are released before the engine takes the next state.
    removeListeners();
    CustomRenderer::instance().gameClock().purge();
    if (auto* engine = Platform::get().engine) engine->setState(std::move(next));
}

void App::onBackKeyPressed() {
    eng::log::debug("Back key is pressed.");
}
void App::onSearchKeyPressed() {
    eng::log::debug("Search key is pressed.");
}
void App::onDeactivateApp() {
    eng::log::debug("App deactivated");
}
void App::onActivateApp() {
    eng::log::debug("App activated");
}

void App::onKeyDown(const eng::DeviceEvent& event) {
    auto& table = pressedKeys();
    if (table[event.keyCode]) return;  // auto-repeat and held keys act once
    table[event.keyCode] = true;
    switch (event.keyCode) {
        case eng::DeviceEvent::kBack:
        case eng::DeviceEvent::kBackspace:
        case eng::DeviceEvent::kEscape:
            onBackKeyPressed();
            break;
        case eng::DeviceEvent::kMenu:
            onSearchKeyPressed();
            break;
        case eng::DeviceEvent::kSpace:
            screenshot();
            break;
        default:
            break;
    }
}

void App::onKeyUp(const eng::DeviceEvent& event) {
    pressedKeys()[event.keyCode] = false;
}

void App::screenshot() {
    // The picture is read after the frame is drawn and before it is shown: the next present serves it.
    auto* renderer = Platform::get().renderer;
    // Without a renderer the flag stays unset, and afterFrame() has nothing to wait for.
    if (!renderer) return;
    renderer->requestCapture();
    captureRequested() = true;
}

void App::afterFrame() {
    auto& platform = Platform::get();
    if (!captureRequested() || !platform.renderer) return;
    auto capture = platform.renderer->takeCapture();
    // No picture yet: the request stays open for the next frame.
    if (!capture) return;
    // Cleared before encoding, so a picture that fails to encode is not tried again every frame.
    captureRequested() = false;
    try {
        pendingScreenshot() = capture->encodePng();
    } catch (const std::exception& e) {
        eng::log::debug(std::string("WARNING: screenshot not encoded: ") + e.what());
        return;
    }
    const std::string proposed =
        screenshotName(platform.runtime ? platform.runtime->localTime() : eng::Runtime::systemTime());
    // Listeners get the record first with an empty result as the dialog is about to open, then
    // again with the outcome.
    DialogRecord record{++slot.get().dialogsOpened, "Save As", proposed, ""};
    dialogs().dispatch(record);
    if (!platform.saveDialog) {
        record.result = "error";
        dialogs().dispatch(record);
        return;
    }
    try {
        // The callback owns a copy of the record, and mutable lets it fill in the result. It looks
        // up the picture only when the answer comes, through the slot and not through this App.
        platform.saveDialog->open(
            "Save As", platform.desktopDir / proposed, [record](const eng::SaveDialog::Selection& s) mutable {
                auto& result = record.result;
                auto& pending = pendingScreenshot();
                if (!s.chosen) {
                    result = "cancel";
                } else if (pending) {
                    switch (eng::NewFile::write(s.path, *pending)) {
                        case eng::NewFile::Result::Written:
                            result = "written";
                            break;
                        case eng::NewFile::Result::Exists:
                            result = "exists";
                            break;
                        case eng::NewFile::Result::Failed:
                            result = "failed";
                            break;
                    }
                    // When no dialog was shown the player has not picked the path, so a notice
                    // names it.
                    if (!s.dialogShown && result == "written" && Platform::get().notify)
                        Platform::get().notify("Screenshot saved as " + s.path.string());
                }
                // The picture is released after any answer, whether written, cancelled or failed.
                pending.reset();
                dialogs().dispatch(record);
            });
    } catch (const std::exception& e) {
        // This is the function's own record; the callback's copy is separate.
        record.result = "error";
        dialogs().dispatch(record);
        if (platform.reportError) platform.reportError("Screenshot problem", e.what());
    }
}

void App::update(double timeDelta) {
    eng::State::update(timeDelta);
    if (line_.empty()) return;
    // The first frame's delta is not counted, so the line's time starts at 0 on that frame.
    if (firstFrame_)
        firstFrame_ = false;
    else
        lineCount_ += timeDelta;
    // Only the front entry is looked at, and at most one starts per update. Entries therefore have
    // to be added in order of start time: one due at 1 behind one due at 5 waits until 5 has
    // passed.
    if (lineCount_ > line_.front().startTime) {
        // Taken off the line before its properties run, so these may add further tweens.
        TweenInLine head = std::move(line_.front());
        line_.pop_front();
        auto tween = CustomRenderer::instance().gameClock().tween(head.object, head.tweenTime);
        if (head.properties) head.properties(*tween);
    }
}

void App::addTweenToLine(double startTime, const void* object, double tweenTime,
                         std::function<void(eng::Tween&)> properties) {
    // The start time is measured on lineCount_, not from the moment of this call.
    line_.push_back({startTime, object, tweenTime, std::move(properties)});
}

std::string App::screenshotName(const eng::LocalTime& t) {
    // Numbers are not padded: 9 hours, 7 minutes and 3 seconds end the name as _9.7.3.png. The
    // result includes a folder, which afterFrame() joins to the desktop directory.
    return "screens/" + std::to_string(t.day) + "-" + std::to_string(t.month) + "-" + std::to_string(t.year) +
           "_" + std::to_string(t.hours) + "." + std::to_string(t.minutes) + "." + std::to_string(t.seconds) +
           ".png";
}

bool App::isKeyPressed(int keyCode) {
    // Looked up with find, so asking about a key adds no entry.
    auto it = pressedKeys().find(keyCode);
    return it != pressedKeys().end() && it->second;
}

eng::Signal<const App::DialogRecord&>& App::dialogSignal() {
    return dialogs();
}

namespace {

std::shared_ptr<eng::OverlayImage>& bar(int index) {
    return slot.get().bars[index];
}

std::shared_ptr<eng::OverlayImage> builtInImage(const char* name) {
    const auto* png = eng::embeddedImage(name);
    if (!png) throw std::runtime_error(std::string("Error: no built-in image ") + name);
    return eng::OverlayImage::fromPng(png->data(), png->size(), name);
}

}  // namespace

const std::shared_ptr<eng::OverlayImage>& App::blackBar(int index) {
    return bar(index);
}

void App::formBlackBordersOverrider() {
    // Built once and kept for later screens; a call after that changes nothing.
    if (bar(0) || bar(1)) return;
    const Platform& platform = Platform::get();
    if (!platform.renderer) return;
    const eng::Rect v = platform.renderer->viewport();
    // Space at the left means bars at the sides: a viewport at x 40 with width 240 has its left
    // bar end at 40 and its right bar start at 280.
    if (v.x > 0) {
        auto left = builtInImage("img_black_bar_vertical_left");
        auto right = builtInImage("img_black_bar_vertical_right");
        // Scaled before being placed, since the left bar's position depends on its scaled width.
        left->scaleToHeight(v.height);
        right->scaleToHeight(v.height);
        left->setPosition(v.x - left->width(), v.y);
        right->setPosition(v.x + v.width, v.y);
        bar(0) = left, bar(1) = right;
    } else if (v.y > 0) {
        auto up = builtInImage("img_black_bar_horizontal_up");
        auto down = builtInImage("img_black_bar_horizontal_down");
        up->scaleToWidth(v.width);
        down->scaleToWidth(v.width);
        up->setPosition(v.x, v.y - up->height());
        down->setPosition(v.x, v.y + v.height);
        bar(0) = up, bar(1) = down;
    }
    // No border: nothing is built, so a later call tries again.
}

void App::overrideBlackBorders(double timeToAppear) {
    eng::OverlayLayer* layer = Platform::get().middleLayer;
    // A bar that already has a parent is on show, so a second call does not restart the fade.
    if (!bar(0) || bar(0)->parent() || !layer) return;
    auto& clock = CustomRenderer::instance().gameClock();
    for (int i = 0; i < 2; ++i) {
        // The tween's functions hold this shared pointer, so the image lives as long as they do.
        std::shared_ptr<eng::OverlayImage> b = bar(i);
        b->setAlpha(0);
        layer->add(b);
        clock.tween(b.get(), timeToAppear)
            ->to([b](double a) { b->setAlpha(a); }, [b] { return b->alpha(); }, 0.7);
    }
}

void App::startIn(Session& session) {
    // Each session starts with a fresh ScreenBase: no held keys, no waiting picture and no bars.
    session.start(slot, std::make_unique<ScreenBase>());
}

}  // namespace game
