/*
 * Scripts a Dude that talks through a speech bubble. update counts down the time in view, then
 * introduce stops the figure and queues the opening lines; the public calls later cut into the
 * running line or queue more. The bubble is made only if a HUD exists at construction, so the
 * speaking methods test for null, and without one the figure still stops and cheers.
 */
#include "game/adornments/people/GoodDude.hpp"

#include "engine/core/Random.hpp"
#include "game/GameplayWorld.hpp"
#include "game/RenderOrderGroup.hpp"
#include "game/hud/vfx/HudVfxChatBox.hpp"

namespace game {

GoodDude::GoodDude(Key key, double X, double Y, double rotation, const std::string& name)
    : Dude(key, X, Y, rotation, name) {}

void GoodDude::initViews() {
    // Skips Dude::initViews, which would add the plain look's views as well.
    Adornment::initViews();
    addLook(CLEAN_LOOK);
}

void GoodDude::initThing() {
    Dude::initThing();
    // Its walk goes straight.
    walkRotationAcceleration = 0;
}

void GoodDude::afterConstruct() {
    Dude::afterConstruct();
    setGroup(RenderOrderGroup::FRONTMOST_GROUND_OBJECT);
    if (auto* world = GameplayWorld::current(); world && world->headsUpDisplay())
        chatBox_ = HUDVFX::make<HudVfxChatBox>(*this, BUBBLE_OFFSET_UP);
}

void GoodDude::update(double dt) {
    Dude::update(dt);
    if (killed() || dead() || onScreenCount_ <= 0) return;
    auto* world = GameplayWorld::current();
    if (!world || !world->isInCamera(x(), y(), IN_VIEW_MARGIN)) return;
    // Only time in view counts: leaving the view pauses the countdown and does not restart it.
    onScreenCount_ -= dt;
    if (onScreenCount_ <= 0) introduce();
}

void GoodDude::introduce() {
    if (introduced_) return;
    introduced_ = true;
    // Idle first, so that the cheer below records idle as the state to return to; otherwise the
    // walk would resume after it.
    idle();
    if (chatBox_) {
        chatBox_->skippable = true;
        for (const auto& line : INTRODUCTION) {
            std::function<void()> onBegin;
            if (line.cheers) onBegin = [this] { cheer(); };
            chatBox_->addText(line.text, SPEECH_LETTER, line.stay, std::move(onBegin));
        }
    }
    cheer();
}

void GoodDude::wishLineAppears() {
    if (!chatBox_) return;
    if (chatBox_->isShowingText()) chatBox_->changeText(CUT_IN, CUT_IN_LETTER, CUT_IN_STAY);
    for (const char* line : CEREMONY) chatBox_->addText(line, SPEECH_LETTER, SPEECH_STAY);
}

void GoodDude::interruptSpeak() {
    if (chatBox_ && chatBox_->isShowingText())
        chatBox_->changeText(INTERJECTION, QUICK_LETTER, INTERJECTION_STAY);
}

void GoodDude::madeAWish() {
    if (blocked_ || !chatBox_) return;
    chatBox_->skippable = false;
    const auto phrase = congratulationsPhrases[eng::randomIndex(congratulationsPhrases.size())];
    chatBox_->changeText(phrase, QUICK_LETTER, CONGRATULATION_STAY);
}

void GoodDude::dontSayAnythingAnymore() {
    // Of the speaking methods only madeAWish checks this flag; lines already queued stay in the
    // bubble.
    blocked_ = true;
}

void GoodDude::handleBeginContactWithFinger(Finger& finger) {
    Dude::handleBeginContactWithFinger(finger);
    // A touch skips to the next line, skippable or not.
    if (chatBox_) chatBox_->nextWord();
}

}  // namespace game
