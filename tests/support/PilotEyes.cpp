#include "tests/support/PilotEyes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/SoundInstance.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "game/Finger.hpp"
#include "game/FingerState.hpp"
#include "game/enemies/bosses/hand/DaddyHand.hpp"
#include "game/enemies/bosses/saw/DaddySaw.hpp"
#include "game/enemies/hazards/Fireball.hpp"
#include "game/enemies/pieces/MoleHole.hpp"
#include "game/factories/SafeGroundTile.hpp"
#include "game/hud/BossBar.hpp"
#include "game/hud/HUD.hpp"
#include "game/hud/vfx/HudVfxChallengeWin.hpp"
#include "game/items/AltarButton.hpp"
#include "game/objects/Tsunami.hpp"
#include "game/physics/CollisionGroups.hpp"
#include "game/physics/EngineCategoryRegistry.hpp"
#include "game/utils/FingerTextField.hpp"
#include "game/vfxs/VFXDangerIncoming.hpp"
#include "game/weapons/TapWeapon.hpp"

namespace testsupport {

namespace {

// A picture that jumps further than this between two frames is a new thing in an old slot (a pooled shot
// drawn again).
constexpr double kJump = 40;
// A mole coming out shows its colour only after this many seconds.
constexpr double kMoleAppears = 0.25;
// A safe tile's picture has a shadow rim round its stone: the stone begins this far inside the picture's left
// and top edges and ends this far inside its right and bottom ones.
constexpr double kRimLeft = 8, kRimTop = 7, kRimRight = 4, kRimBottom = 4;

std::uint32_t bitOf(std::string_view name) {
    return game::EngineCategoryRegistry::instance().bit(name);
}

// How opaque the picture is drawn: its alpha times its containers'.
double opacity(const eng::DisplayObject& view) {
    double a = view.alpha();
    for (const auto* p = view.parent(); p && a > 0; p = p->parent()) a *= p->alpha();
    return a;
}

}  // namespace

PilotEyes::PilotEyes(eng::SoundManager& ears) : ears_(&ears) {}

PilotSenses PilotEyes::look(long frame, double time) {
    PilotSenses senses;
    senses.frame = frame;
    senses.time = time;
    for (const auto& sound : ears_->playing()) {
        if (sound->id() <= lastSound_) continue;
        senses.heard.push_back(sound->name());
    }
    for (const auto& sound : ears_->playing()) lastSound_ = std::max(lastSound_, sound->id());

    auto* state = game::FingerState::state();
    if (!state) return senses;
    senses.width = state->stageWidth();
    senses.height = state->stageHeight();
    const auto& hud = state->headsUpDisplay();
    senses.results = hud.results() != nullptr;
    senses.gameOver = hud.gameOver() != nullptr;
    senses.bossBar = hud.bossBar().alpha() > 0;
    senses.playing = state->isRegularGameplay() && !state->paused() && !state->playerControllerDisabled();
    for (const auto& effect : hud.effects())
        if (const auto* win = dynamic_cast<const game::HudVfxChallengeWin*>(effect.get());
            win && win->offering() && !win->kill())
            for (const auto& [index, button] : win->buttons())
                if (button->visible()) {
                    const auto box = button->bounds(nullptr);
                    senses.choices.push_back(
                        {button->label(), box.x + box.width / 2, box.y + box.height / 2});
                }
    if (const auto* finger = state->finger()) {
        senses.fingerIn = finger->isActive();
        senses.fingerX = finger->screenPos.x;
        senses.fingerY = finger->screenPos.y;
        senses.lives = static_cast<int>(finger->life());
        senses.invincible = finger->invincibilityTime;
        senses.holdWeapon = finger->holdWeapon() != nullptr;
        senses.unsafeGround = !finger->groundIsSafe;
        if (const auto& tap = finger->tapWeapon()) senses.tapCharges = static_cast<int>(tap->level());
    }
    state->forEach<game::Thing>([&](const game::Thing& thing) { see(thing, senses); });
    state->forEach<game::VFXDangerIncoming>([&](const game::VFXDangerIncoming& marker) {
        const auto& view = marker.view();
        if (marker.killed() || !view || !view->visible() || !view->stage()) return;
        const auto at = view->transformationMatrixTo(nullptr).apply({0, 0});
        PilotSenses::Mark mark{.x = at.x, .y = at.y};
        if (const auto& counter = marker.counter()) mark.count = std::atoi(counter->text().c_str());
        senses.marks.push_back(mark);
    });
    std::erase_if(memory_, [frame](const auto& entry) { return entry.second.lastFrame != frame; });
    return senses;
}

namespace {

// The set pieces a player learns never hurt: the Ruins' sarcophagus, sealed by its walls, the beach's
// tsunami stones.
bool isHarmless(const std::string& className) {
    return className == "Sarcophagus" || className == "SarcophagusWall" || className == "TsunamiStone";
}

}  // namespace

void PilotEyes::see(const game::Thing& thing, PilotSenses& senses) {
    using Kind = PilotSenses::Sight::Kind;
    using G = game::CollisionGroups;
    // The tsunami is water over the whole screen: the finger fires through it and nothing in it hurts.
    if (dynamic_cast<const game::Tsunami*>(&thing)) return;
    const auto group = thing.collisionGroup();
    Kind kind;
    if (group & bitOf(G::PIECE))
        kind = Kind::Enemy;
    else if (group & bitOf(G::POWER_ENEMY))
        kind = Kind::EnemyShot;
    else if (group & bitOf(G::ALTAR))
        kind = dynamic_cast<const game::AltarButton*>(&thing) ? Kind::AltarButton : Kind::Obstacle;
    else if ((group & bitOf(G::ADORNMENT)) && dynamic_cast<const game::DaddySaw*>(&thing))
        kind = Kind::EnemyShot;  // a blade: it cuts, and nothing fired at it hurts it
    else if ((group & bitOf(G::ADORNMENT)) && thing.isClearPlatform())
        return;  // the saw boss's platform: touching down there is as on clear ground
    else if ((group & bitOf(G::ADORNMENT)) && !dynamic_cast<const game::SafeGroundTile*>(&thing))
        kind = Kind::Obstacle;
    else if (dynamic_cast<const game::SafeGroundTile*>(&thing))
        kind = Kind::Ground;
    else if (group & bitOf(G::POWER_ALLY))
        kind = Kind::OwnShot;
    else
        return;
    // A mole hole on burning ground: empty, a mole on its way out (any colour), or out in its colour. (On
    // safe ground, where the hand's arena only decorates, a hole is looked at as any enemy part: the runs
    // there were tuned so.)
    const auto* hole = senses.unsafeGround ? dynamic_cast<const game::MoleHole*>(&thing) : nullptr;
    if (hole && hole->hasNoMoles()) kind = Kind::Hole;
    // Something neither shown nor able to touch is not there for a player.
    const auto view = thing.shownView();
    const bool shown = view && view->visible() && view->stage();
    if (!shown && !thing.isActive()) return;

    PilotSenses::Sight sight;
    sight.kind = kind;
    sight.className = thing.className();
    if (hole) sight.solid = sight.solid && kind != Kind::Hole;
    // On burning ground the hand's fist is worth telling from its pointing finger: its punch shakes the
    // tiles.
    if (const auto* hand = dynamic_cast<const game::DaddyHand*>(&thing);
        hand && senses.unsafeGround &&
        (hand->currentView() == game::DaddyHand::VIEW_PUNCH_READY ||
         hand->currentView() == game::DaddyHand::VIEW_TRANSITION_FINGER_TO_PUNCH))
        sight.className = "DaddyHandFist";
    sight.solid = thing.isActive();
    sight.flashing = thing.colorNow() != thing.userColor();
    sight.tint = thing.userColor();
    sight.opacity = shown ? opacity(*view) : 0;
    sight.harmless = kind == Kind::Enemy && isHarmless(sight.className);
    eng::Rect box;
    if (shown) box = view->bounds(nullptr);
    if (!box.empty()) {
        // The picture's own box carried to the screen by its transform: turned, maybe scaled.
        auto local = view->bounds(view.get());
        const auto m = view->transformationMatrixTo(nullptr);
        if (dynamic_cast<const game::Fireball*>(&thing)) {
            // A lobbed fireball's heat reaches well past its picture, which shrinks towards its corner at the
            // ends of the flight: a player soon learns the whole square it scorches round its path.
            box = {thing.screenX() - thing.width() / 2, thing.screenY() - thing.height() / 2, thing.width(),
                   thing.height()};
            sight.cx = box.x + box.width / 2;
            sight.cy = box.y + box.height / 2;
            sight.halfU = box.width / 2;
            sight.halfV = box.height / 2;
        } else if (kind == Kind::Ground && local.width > kRimLeft + kRimRight &&
                   local.height > kRimTop + kRimBottom) {
            // A tile's stone, where its picture is pinned: the wobble of a landing or a punch only shakes
            // the picture, the stone stays put.
            const auto pin = m.apply({0, 0});
            local = {local.x + kRimLeft, local.y + kRimTop, local.width - kRimLeft - kRimRight,
                     local.height - kRimTop - kRimBottom};
            box = {pin.x + local.x, pin.y + local.y, local.width, local.height};
            sight.cx = box.x + box.width / 2;
            sight.cy = box.y + box.height / 2;
            sight.halfU = box.width / 2;
            sight.halfV = box.height / 2;
        } else {
            const auto o = m.apply({local.x, local.y});
            const auto across = m.apply({local.right(), local.y});
            const auto down = m.apply({local.x, local.bottom()});
            const auto centre = m.apply({local.x + local.width / 2, local.y + local.height / 2});
            const double w = std::hypot(across.x - o.x, across.y - o.y);
            sight.cx = centre.x;
            sight.cy = centre.y;
            if (w > 0) sight.ux = (across.x - o.x) / w, sight.uy = (across.y - o.y) / w;
            sight.halfU = w / 2;
            sight.halfV = std::hypot(down.x - o.x, down.y - o.y) / 2;
        }
    } else {
        const double w = thing.width() > 0 ? thing.width() : 2 * thing.radius();
        const double h = thing.height() > 0 ? thing.height() : 2 * thing.radius();
        box = {thing.screenX() - w / 2, thing.screenY() - h / 2, w, h};
        sight.cx = thing.screenX();
        sight.cy = thing.screenY();
        sight.halfU = w / 2;
        sight.halfV = h / 2;
    }
    sight.left = box.x;
    sight.top = box.y;
    sight.right = box.right();
    sight.bottom = box.bottom();

    auto [at, fresh] = memory_.try_emplace(&thing);
    auto& memory = at->second;
    const double dx = sight.cx - memory.cx, dy = sight.cy - memory.cy;
    const long gap = senses.frame - memory.lastFrame;
    if (fresh || gap <= 0 || std::hypot(dx, dy) > kJump * gap) {
        memory.id = nextId_++;
        memory.framesSeen = 0;
    } else if (senses.time > 0) {
        const double seconds = senses.time * gap / senses.frame;
        sight.vx = dx / seconds;
        sight.vy = dy / seconds;
        const double turn = std::atan2(memory.ux * sight.uy - memory.uy * sight.ux,
                                       memory.ux * sight.ux + memory.uy * sight.uy);
        sight.spin = turn / seconds;
    }
    memory.cx = sight.cx;
    memory.cy = sight.cy;
    memory.ux = sight.ux;
    memory.uy = sight.uy;
    memory.lastFrame = senses.frame;
    sight.framesSeen = ++memory.framesSeen;
    if (hole) {
        if (kind == Kind::Hole) memory.moleSince = -1;
        if (kind != Kind::Hole && memory.moleSince < 0) memory.moleSince = senses.frame;
        const bool appearing = (senses.frame - memory.moleSince) * senses.time / senses.frame < kMoleAppears;
        sight.className = kind == Kind::Hole                             ? "MoleHole"
                          : appearing                                    ? "MoleAppearing"
                          : hole->moleType() == game::MoleHole::TYPE_RED ? "MoleRed"
                                                                         : "MoleGreen";
        sight.harmless = sight.className == "MoleGreen";
    }
    sight.id = memory.id;
    (kind == Kind::Ground ? senses.ground : senses.seen).push_back(std::move(sight));
}

}  // namespace testsupport
