/*
 * Types queued lines letter by letter into a bubble that follows a speaker. Whenever the front of
 * the queue changes, decideSize picks the new bubble size and sets disappearing_, and update then
 * fades the old text and resizes the bubble before any typing goes on. The front line is typed,
 * held for its delay and removed by nextWord, which starts the same cycle for the next one. With
 * the queue empty the bubble shrinks to nothing but stays ready for more text; it dies when its
 * speaker is gone or killed.
 */
#include "game/hud/vfx/HudVfxChatBox.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/framework/Engine.hpp"
#include "game/CameraDirector.hpp"
#include "game/GameplayWorld.hpp"
#include "game/Platform.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/Thing.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/vfx/IHudVfxChatBoxResponder.hpp"
#include "game/input/ExtendedScreenTouch.hpp"
#include "game/utils/FingerTextField.hpp"

namespace game {

namespace {

std::shared_ptr<eng::Image> tintedImage(const char* name) {
    auto image = std::make_shared<eng::Image>(HUD::textureOrBlank(name, 24, 16));
    image->setTint(HudVfxChatBox::TINT);
    return image;
}

}  // namespace

HudVfxChatBox::HudVfxChatBox(Key key, const Thing& master, double offsetUp, double offsetDown,
                             std::string voiceLabel, bool passable)
    : HUDVFX(key, true),
      skippable(passable),
      offsetUp(offsetUp),
      offsetDown(offsetDown),
      master_(master.ref()),
      voiceLabel_(std::move(voiceLabel)),
      tweenDisappear_(this, TWEEN_DISAPPEAR_TIME, "easeOut"),
      tweenScale_(this, TWEEN_SCALE_TIME, "easeInOut") {
    setTouchable(false);
    bg_ = tintedImage(TEXTURE);
    // The sizes are read before the scale goes to 0, and kept at 1 or more because decideSize
    // divides by them.
    textureW_ = std::max(1.0, bg_->width());
    textureH_ = std::max(1.0, bg_->height());
    bg_->setPivotX(textureW_ / 2);
    bg_->setPivotY(textureH_ / 2);
    bg_->setScale(0);
    addChild(bg_);
    indicator_ = tintedImage(INDICATOR_TEXTURE);
    indicator_->setPivotX(indicator_->width() / 2);
    indicator_->setPivotY(0);
    indicator_->setScaleX(0);
    indicator_->setScaleY(INDICATOR_SCALE_Y);
    addChild(indicator_);
    field_ = std::make_shared<FingerTextField>(FingerTextField::Settings{
        .text = "", .width = FIELD_WIDTH, .height = FIELD_HEIGHT, .fontSize = FONT_SIZE, .color = 0xFFFFFF});
    addChild(field_);
    tweenDisappear_.to([this](double a) { field_->setAlpha(a); }, [this] { return field_->alpha(); }, 0);
    // The order of these two counts: decideSize addresses them by index, 0 for the width and 1 for
    // the height. The end values of 0 are replaced there before a resize.
    tweenScale_.to([this](double s) { bg_->setScaleX(s); }, [this] { return bg_->scaleX(); }, 0)
        .to([this](double s) { bg_->setScaleY(s); }, [this] { return bg_->scaleY(); }, 0);
}

HudVfxChatBox::~HudVfxChatBox() = default;

std::size_t HudVfxChatBox::lengthOf(const std::string& text) {
    // UTF-8 to 16-bit units: one per character, two for those beyond the basic plane.
    std::size_t n = 0;
    for (unsigned char c : text) {
        // Continuation bytes are skipped, so a two-byte letter counts once and a four-byte
        // character twice.
        if ((c & 0xC0) == 0x80) continue;
        n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}

double HudVfxChatBox::widthFor(std::size_t letters) {
    return std::min(MAX_WIDTH,
                    static_cast<double>(std::min(letters, LETTERS_PER_ROW)) * PIXELS_PER_LETTER + MARGIN);
}

// The whole-number division starts a new row at exactly LETTERS_PER_ROW letters, so a text of that
// length already gets two rows and an empty one still gets one.
double HudVfxChatBox::heightFor(std::size_t letters) {
    return static_cast<double>(1 + letters / LETTERS_PER_ROW) * PIXELS_PER_LETTER + MARGIN;
}

double HudVfxChatBox::bubbleWidth() const {
    return textureW_ * std::abs(bg_->scaleX());
}

double HudVfxChatBox::bubbleHeight() const {
    return textureH_ * std::abs(bg_->scaleY());
}

const std::string& HudVfxChatBox::shownText() const {
    return field_->text();
}

double HudVfxChatBox::textAlpha() const {
    return field_->alpha();
}

std::string HudVfxChatBox::currentLine() const {
    return targetTexts_.empty() ? std::string() : targetTexts_.front().str;
}

std::string HudVfxChatBox::text1() const {
    return currentLine();
}

void HudVfxChatBox::addText(const std::string& text, double secPerLetter, double delayAfter,
                            std::function<void()> onBegin) {
    // The serial tells lines apart even when their texts are equal; update relies on it.
    targetTexts_.push_back(
        {text, secPerLetter * LETTER_TIME_FACTOR, delayAfter, std::move(onBegin), nextSerial_++});
    // A target width of 0 means the queue was empty, so the bubble has to open now. A line queued
    // behind another is sized when nextWord brings it to the front.
    if (bgTargetW_ == 0) decideSize();
}

void HudVfxChatBox::changeText(const std::string& text, double secPerLetter, double delayAfter) {
    flushTexts();
    addText(text, secPerLetter, delayAfter);
}

// Drops every waiting line, the current one included, without running callbacks that haven't
// started, and sends the bubble towards size 0.
void HudVfxChatBox::flushTexts() {
    targetTexts_.clear();
    decideSize();
    resetLine();
}

// Also serves the last line: the queue is then empty, so decideSize closes the bubble.
void HudVfxChatBox::nextWord() {
    if (targetTexts_.empty()) return;
    targetTexts_.pop_front();
    decideSize();
    resetLine();
}

void HudVfxChatBox::resetLine() {
    characters_ = 0;
    timeCount_ = 0;
}

// Must follow each change of the front line. It sets the targets as scales of the texture, not as
// pixels, and holds typing back until update has finished the transition.
void HudVfxChatBox::decideSize() {
    if (targetTexts_.empty()) {
        bgTargetW_ = bgTargetH_ = 0;
    } else {
        const auto n = lengthOf(targetTexts_.front().str);
        bgTargetW_ = widthFor(n) / textureW_;
        bgTargetH_ = heightFor(n) / textureH_;
    }
    disappearing_ = true;
    // An invisible text needs no time to fade.
    tweenDisappear_.reset(TWEEN_DISAPPEAR_TIME * field_->alpha());
    // Only the height decides whether to animate. Two lines with the same number of rows differ
    // just in width, and that is set at once.
    if (std::abs(bg_->scaleY() - bgTargetH_) > RESIZE_THRESHOLD) {
        tweenScale_.setEnd(0, bgTargetW_).setEnd(1, bgTargetH_).reset(TWEEN_SCALE_TIME);
        resizing_ = true;
    } else {
        // The running tween is completed first and the scales are written after it, so the new
        // target overwrites whatever the old one leaves.
        if (resizing_) tweenScale_.completeNow();
        resizing_ = false;
        bg_->setScaleX(bgTargetW_);
        bg_->setScaleY(bgTargetH_);
    }
}

bool HudVfxChatBox::skipTapped() const {
    if (!skippable) return false;
    auto* world = GameplayWorld::current();
    auto* engine = world && world->engine() ? world->engine() : Platform::get().engine;
    return engine && engine->input().isTriggered(ExtendedScreenTouch::tapAction);
}

// Needs a live speaker, which update checks before calling. It uses the bubble's present height,
// so the indicator stays on the edge while the bubble grows or shrinks.
void HudVfxChatBox::follow() {
    const Thing* master = master_.get();
    const double h = bubbleHeight();
    double sx = master->screenX(), sy = master->screenY();
    // A zoomed camera moves the speaker on the screen away from its plain screen point.
    auto* world = GameplayWorld::current();
    if (auto* camera = world ? world->cameraDirector() : nullptr; camera && camera->zoom() != 1) {
        const auto at = camera->worldToScreen(master->x(), master->y());
        sx = at.x;
        sy = at.y;
    }
    // With the speaker at 30 and an offsetUp of 40 the bubble would be at -10, so it goes to 30 +
    // offsetDown instead and the indicator flips to the upper edge.
    double y = sy - offsetUp;
    if (y < 0) {
        // Near the top of the screen the bubble hangs below its speaker and points up.
        y = sy + offsetDown;
        indicator_->setY(-h / 2 + INDICATOR_INSET);
        indicator_->setScaleY(-INDICATOR_SCALE_Y);
    } else {
        indicator_->setY(h / 2 - INDICATOR_INSET);
        indicator_->setScaleY(INDICATOR_SCALE_Y);
    }
    setPosition(sx, y);
    if (tenseness > 0) {
        // The offset spans half of tenseness to either side: 4 moves the text by up to 2.
        field_->setX((eng::random01() - 0.5) * tenseness);
        field_->setY((eng::random01() - 0.5) * tenseness);
    }
}

void HudVfxChatBox::showText(const std::string& text) {
    field_->setText(text);
    // The fade before each line lowers the alpha, so it is restored with every text shown.
    field_->setAlpha(TEXT_ALPHA);
}

void HudVfxChatBox::playVoice(int index) const {
    SoundSystemProxy::playSound("sfx_voice_" + voiceLabel_ + "-0" + std::to_string(index));
}

void HudVfxChatBox::playVowel(char letter) const {
    // The cast matters because tolower is undefined for negative values, which bytes of non-ASCII
    // letters can be. Consonants and spaces fall through to silence.
    switch (std::tolower(static_cast<unsigned char>(letter))) {
        case 'a':
            return playVoice(1);
        case 'e':
            return playVoice(2);
        case 'i':
        case 'y':
            return playVoice(3);
        case 'o':
            return playVoice(4);
        case 'u':
        case 'w':
            return playVoice(5);
        default:
            return;
    }
}

void HudVfxChatBox::beginLine(const StringAndTime& line) {
    if (hud_) hud_->announceEvent(className(), line.str, "");
    if (line.onBegin) {
        // The callback may change the queue: keep it alive while it runs.
        auto onBegin = line.onBegin;
        onBegin();
    }
    // The speaker is looked up after the callback has run. The cast gives null for a missing
    // speaker as well as for one that doesn't respond to talk.
    if (auto* responder = dynamic_cast<IHudVfxChatBoxResponder*>(master_.get())) responder->reactToTalk();
}

void HudVfxChatBox::update(double dt) {
    const Thing* master = master_.get();
    if (!master || master->killed()) {
        master_.reset();
        if (!kill()) die();
        return;
    }
    follow();
    if (disappearing_) {
        tweenDisappear_.advanceTime(dt);
        // The resize doesn't wait for the whole fade but starts once FADE_SHARE_BEFORE_RESIZE of
        // it is done, so the two overlap.
        if (tweenDisappear_.isComplete() || tweenDisappear_.progress() >= FADE_SHARE_BEFORE_RESIZE) {
            if (resizing_) {
                tweenScale_.advanceTime(dt);
                if (tweenScale_.isComplete()) resizing_ = false;
            }
            indicator_->setScaleX(bg_->scaleX());
            if (!resizing_) disappearing_ = false;
        }
        // Leaving here keeps timeCount_ from running during the transition, so a new line starts
        // typing from zero.
        return;
    }
    if (targetTexts_.empty()) return;
    timeCount_ += dt;
    const bool tapped = skipTapped();
    // Copies: a line's callback may change the queue under us.
    const auto serial = targetTexts_.front().serial;
    const std::string str = targetTexts_.front().str;
    const double timePerLetter = targetTexts_.front().timePerLetter;
    const double delayTime = targetTexts_.front().delayTime;
    const int length = static_cast<int>(str.size());
    auto sameLine = [this, serial] { return !targetTexts_.empty() && targetTexts_.front().serial == serial; };

    // One past the length means that the whole line has been shown; the remaining wait is the
    // line's delay, which a tap cuts short.
    if (characters_ > length) {
        if (timeCount_ > delayTime || tapped) nextWord();
        return;
    }
    if (tapped) {
        // A tap can come before the first letter, so the line's announcement and callback have to
        // happen here too.
        if (characters_ == 0) {
            const auto line = targetTexts_.front();
            beginLine(line);
            // If the callback replaced the line, the queue methods have already reset the counters
            // for the new one, and going on would show the old text.
            if (!sameLine()) return;
        }
        showText(str);
        // Set to the length and not beyond it, so the loop below takes one more step before the
        // delay is checked.
        characters_ = length;
        playVoice(1 + static_cast<int>(eng::randomIndex(NUM_VOICE_SOUNDS)));
        return;
    }
    // A long frame catches up on several steps: with 0.05 s per letter and 0.12 s gathered, the
    // first step begins the line, the second shows one letter, and 0.02 s carries over. The check
    // on the length ends the loop when letters cost no time.
    while (timeCount_ > timePerLetter && characters_ <= length) {
        if (characters_ == 0) {
            const auto line = targetTexts_.front();
            beginLine(line);
            if (!sameLine()) return;
        }
        // Step 0 shows an empty text, which clears the previous line, and has no last letter to
        // voice.
        showText(str.substr(0, static_cast<std::size_t>(characters_)));
        const char last = characters_ > 0 ? str[static_cast<std::size_t>(characters_ - 1)] : '\0';
        // A space costs no time: it shows together with the next letter.
        if (last != ' ') timeCount_ -= timePerLetter;
        if (last != '\0') playVowel(last);
        ++characters_;
    }
}

}  // namespace game
