/*
 * Keeps a column of theme strips covering the camera's view. The first fill stacks strips from the
 * camera down past the stage height; after that each update compares the strips next to the ends
 * with the view, drops at most one and adds at most one at each end. images_ stays ordered from
 * top to bottom, and the end tests depend on that order. Strips that leave go back to the theme in
 * generator, and without one the column stands still.
 */
#include "game/background/Background.hpp"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Sprite.hpp"
#include "game/GameplayWorld.hpp"
#include "game/StageSize.hpp"
#include "game/background/Theme.hpp"

namespace game {

namespace {

double cameraY() {
    auto* world = GameplayWorld::current();
    return world ? world->cameraPosition().y : 0;
}

// Writes the shortest text that reads back as the same double, at most 24 characters, so 32 are
// enough. to_chars adds no terminator, hence the length taken from res.ptr.
std::string shortest(double v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace

Background::Background(std::shared_ptr<Theme> initialTheme, std::string name)
    : eng::GameObject(std::move(name)), generator(std::move(initialTheme)) {
    setClassName("Background");
    container_ = std::make_shared<eng::Sprite>();
    container_->setTouchable(false);
    setView(container_);
    setGroup(GROUP);
    setUpdatesOn(true);
}

Background::~Background() = default;

void Background::initialize(const eng::Params* params) {
    eng::GameObject::initialize(params);
    firstFill();
}

// Clears nothing itself: the new strips join those still held, and flush is what empties the
// column.
void Background::reset() {
    firstFill();
}

void Background::firstFill() {
    if (!generator) return;
    const double camY = cameraY();
    const double stageHeight = StageSize::HEIGHT;
    double offset = 0;
    while (offset < stageHeight) {
        auto image = generator->generateNextBottomImage();
        // A strip of a pixel or less would never fill the view.
        if (!image || image->height() <= 1) {
            eng::log::debug("WARNING: Background: the theme gave no strip to fill the view with");
            return;
        }
        addBottom(image);
        image->setY(camY + offset);
        // Neighbours overlap by a pixel: strips 101 high land at 0, 100 and 200 below the camera.
        offset += image->height() - 1;
        eng::log::debug("MAKING BACKGROUND " + shortest(camY) + " " + shortest(image->y()));
    }
}

void Background::update(double timeDelta) {
    eng::GameObject::update(timeDelta);
    if (generator) generator->update(timeDelta);
    const std::size_t n = images_.size();
    if (n == 0 || !generator) return;
    const double camY = cameraY();
    const double stageHeight = StageSize::HEIGHT;

    // Everything is decided and measured before the column changes, so a drop cannot disturb the
    // growth that follows.
    bool growTop = false, dropFirst = false, growBottom = false, dropLast = false;
    double topY = 0, bottomY = 0;
    // A lone strip stands in for its own neighbour.
    const auto& second = *images_[n == 1 ? 0 : 1];
    // With the camera at 100, a second strip at 120 leaves only the first to cover the top, so one
    // is added above. The first goes only when the second has left the view as well, say at 0 and
    // 90 high. The slack between the two tests keeps small camera moves from dropping and adding
    // the same strip.
    if (second.y() - camY > 0) {
        growTop = true;
        topY = images_.front()->y();
    } else if (second.y() + second.height() - camY < 0) {
        dropFirst = true;
    }
    // The same tests mirrored at the bottom edge, on the strip before the last.
    const auto& secondLast = *images_[n <= 2 ? 0 : n - 2];
    if (secondLast.y() + secondLast.height() - camY < stageHeight) {
        growBottom = true;
        bottomY = images_.back()->y() + images_.back()->height();
    } else if (secondLast.y() - camY > stageHeight) {
        dropLast = true;
    }

    // The drop comes first, so its strip is back with the theme before a new one is asked for.
    // Even if it empties the column, bottomY still says where to go on.
    if (dropFirst)
        dropTop();
    else if (dropLast)
        dropBottom();
    // One strip a frame: after a long camera jump the column catches up over several updates.
    if (growBottom) {
        if (auto image = generator->generateNextBottomImage()) {
            addBottom(image);
            image->setY(bottomY);
        }
    }
    if (growTop) {
        if (auto image = generator->generateNextTopImage()) {
            addTop(image);
            image->setY(topY - image->height());
        }
    }
}

void Background::flush() {
    // The list is emptied before any strip is handed back, so images_ never shows one the theme
    // already has.
    auto strips = std::move(images_);
    images_.clear();
    for (auto& image : strips) {
        if (image->parent() == container_.get()) container_->removeChild(*image);
        handBack(image);
    }
}

void Background::prepare(const std::shared_ptr<eng::Image>& image) {
    // The strip replaces what lies beneath it: no blending, so transparent pixels show black.
    image->setBlendMode(eng::BlendMode::None);
    // An image listed twice would have one position for two places in the column, so its old entry
    // goes.
    auto it = std::find(images_.begin(), images_.end(), image);
    if (it != images_.end()) images_.erase(it);
}

void Background::addBottom(const std::shared_ptr<eng::Image>& image) {
    prepare(image);
    images_.push_back(image);
    container_->addChild(image);
}

void Background::addTop(const std::shared_ptr<eng::Image>& image) {
    prepare(image);
    images_.insert(images_.begin(), image);
    container_->addChild(image);
}

// Needs a strip in the column; update has returned by now if there is none.
void Background::dropTop() {
    auto image = images_.front();
    images_.erase(images_.begin());
    if (image->parent() == container_.get()) container_->removeChild(*image);
    handBack(image);
}

void Background::dropBottom() {
    auto image = images_.back();
    images_.pop_back();
    if (image->parent() == container_.get()) container_->removeChild(*image);
    handBack(image);
}

void Background::handBack(const std::shared_ptr<eng::Image>& image) {
    if (generator) generator->returnBackgroundImage(image);
}

}  // namespace game
