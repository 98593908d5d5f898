/*
 * Lays out the credits as single centred lines below the sub-screen title, each fading in over the
 * same time. Vertical places are offsets from the title's bottom edge, so the block moves with the
 * title. The base initialize has to run first, because it creates the root that the lines are
 * added to.
 */
#include "game/menu/credits/AppCredits.hpp"

#include "engine/display/BitmapFont.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/ui/Label.hpp"
#include "game/menu/MenuDefaults.hpp"

namespace game {

namespace {

// Placeholders until the shipping build names its people.
const AppCredits::Names kDefaultNames = {"Designer One", "Programmer Two", "Consultant Three",
                                         "Composer Four", "Sound Five"};

}  // namespace

const AppCredits::Names& AppCredits::names() {
    return kDefaultNames;
}

void AppCredits::initialize() {
    MenuScreen::initialize();
    auto title = addSubScreenFrame("Credits", 0.8, "easeOut");
    const double base = title->bounds().bottom();
    const auto& n = names();
    // Builds one line, adds it to the root and returns it, so that the name lines can be kept for
    // the accessors while the headings are dropped.
    auto line = [&](double offset, const std::string& text, double size) {
        auto label = MenuDefaults::getDefaultLabel(text, size);
        // A pixel clear of either edge: a line as wide as the screen draws a hair smaller.
        const auto& font = label->format().font;
        // The box height is the font's line height scaled to the text size: a font of size 8 with
        // line height 10 gives 15 at size 12. A missing font or one of size 0 would break the
        // division, so the text size itself serves then.
        label->setBoxSize(MenuDefaults::SCREEN_WIDTH - 2 * EDGE_MARGIN,
                          font && font->size() > 0 ? font->lineHeight() * size / font->size() : size);
        if (auto* field = label->textField()) {
            // With wrapping off and scaling on, a long name shrinks to fit its one line instead of
            // breaking into the line below.
            field->setWordWrap(false);
            field->setAutoScale(true);
        }
        label->setPosition(EDGE_MARGIN, base + offset);
        root_->addChild(label);
        tweenAlpha(label, 0, 1, 1.2, "easeOut");
        return label;
    };
    // A heading sits 10 or 11 px above its first name, and two names under one heading are 18 px
    // apart.
    line(12, "Game Design, Programming and Art", 8);
    tesporName_ = line(23, n[0], 12);
    pilkorName_ = line(41, n[1], 12);
    line(70, "PR Consulting", 8);
    artName_ = line(80, n[2], 12);
    line(110, "Music & Sound Effects", 8);
    musicName_ = line(120, n[3], 12);
    musicName2_ = line(138, n[4], 12);
    addBackButton();
}

}  // namespace game
