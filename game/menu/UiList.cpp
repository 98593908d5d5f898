/*
 * Flattens a display tree into a list of entries by a depth-first walk, parents before children
 * and siblings in child order. A recognised control becomes one entry and its inner parts are not
 * walked, except for the stars of a chapter icon. Plain sprites add no entry themselves and are
 * just descended into.
 */
#include "game/menu/UiList.hpp"

#include "engine/display/Image.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Slider.hpp"
#include "game/menu/play/AppIcon.hpp"
#include "game/menu/play/HighscoreSmallStarGroup.hpp"

namespace game {

namespace {

double alphaOnStage(const eng::DisplayObject& o) {
    double a = 1;
    // Opacity multiplies up the whole parent chain, even above the root given to listUi: an object
    // at 0.5 inside a parent at 0.6 yields 0.3.
    for (const eng::DisplayObject* p = &o; p; p = p->parent()) a *= p->alpha();
    return a;
}

UiEntry entryOf(const eng::DisplayObject& o, std::string type) {
    UiEntry e;
    e.type = std::move(type);
    const auto box = o.bounds(nullptr);
    e.x = box.x, e.y = box.y, e.w = box.width, e.h = box.height;
    e.alpha = alphaOnStage(o);
    // The texture is taken from the object's name, so whoever builds a control must name it for
    // this field to be filled.
    e.texture = o.name();
    return e;
}

void walk(const eng::DisplayObject& o, std::vector<UiEntry>& out) {
    // Only the visible flag prunes the walk. An object faded to alpha 0 is still listed, with that
    // alpha.
    if (!o.visible()) return;
    // The first matching kind wins and returns. Kinds that are themselves sprites must be tested
    // before the sprite branch at the end, or their parts would be listed instead.
    if (const auto* slider = dynamic_cast<const eng::Slider*>(&o)) {
        auto e = entryOf(o, "slider");
        e.value = slider->value();
        e.text = slider->thumb().label();
        e.enabled = slider->touchable();
        out.push_back(std::move(e));
        return;
    }
    if (const auto* icon = dynamic_cast<const AppIcon*>(&o)) {
        // Box and alpha come from the icon's picture, not from the whole icon, so the entry does
        // not grow with its other parts.
        auto e = entryOf(icon->picture(), "icon");
        e.text = icon->levelName();
        e.texture = icon->pictureTexture();
        e.enabled = icon->isUnlocked();
        out.push_back(std::move(e));
        // The stars follow their icon as separate entries; an icon may have none.
        if (icon->stars()) walk(*icon->stars(), out);
        return;
    }
    if (const auto* button = dynamic_cast<const eng::Button*>(&o)) {
        auto e = entryOf(o, "button");
        e.text = button->label();
        e.enabled = button->enabled();
        out.push_back(std::move(e));
        return;
    }
    if (const auto* label = dynamic_cast<const eng::Label*>(&o)) {
        auto e = entryOf(o, "label");
        e.text = label->text();
        out.push_back(std::move(e));
        return;
    }
    if (dynamic_cast<const eng::Image*>(&o)) {
        if (!o.name().empty()) out.push_back(entryOf(o, "image"));
        return;
    }
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&o))
        for (std::size_t i = 0; i < sprite->numChildren(); ++i) walk(*sprite->getChildAt(i), out);
}

}  // namespace

std::vector<UiEntry> listUi(const eng::DisplayObject& root) {
    std::vector<UiEntry> out;
    walk(root, out);
    return out;
}

}  // namespace game
