#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioCall.hpp"
#include "engine/core/Random.hpp"
#include "game/FingerAssets.hpp"
#include "game/powers/Power.hpp"
#include "tests/game/fight/FightWorld.hpp"

namespace towntest {

/// The fight tests' world with the generated pictures loaded (so clips have their real lengths) and the
/// sounds of the townsfolk heard.
class TownWorld : public fighttest::FightWorld {
  public:
    explicit TownWorld(unsigned seed = 7) {
        eng::seedRandom(seed);
        auto& assets = game::FingerAssets::instance();
        assets.manager().setRootFolder(std::filesystem::path(FINGER_BUILD_DIR).string());
        for (const char* folder : {"assets/images", "assets/sprites/1x"}) assets.manager().enqueue(folder);
        assets.manager().loadAll();
        hear({"sfx_tree_hit", "sfx_tree_destroy", "sfx_dude_die-01", "sfx_dude_die-02", "sfx_dude_die-03",
              "sfx_dude_die-04", "sfx_dude_die-05", "sfx_cheers", "sfx_button_charging", "sfx_receive_item",
              "sui_std_error"});
    }

    /// How many times each sound was asked for so far.
    int plays(const std::string& name) const {
        int n = 0;
        for (const auto& c : audio.calls()) n += c.kind == eng::AudioCall::Kind::Play && c.name == name;
        return n;
    }
    /// The names of the sounds asked for, in order.
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (const auto& c : audio.calls())
            if (c.kind == eng::AudioCall::Kind::Play) out.push_back(c.name);
        return out;
    }

    /// A shot of either side at world (x, y) with this damage; stoppable shots die in their hit.
    static std::shared_ptr<game::Power> shot(double x, double y, bool ally, double damage = 1,
                                             bool stoppable = true) {
        auto p = game::Thing::create<game::Power>(ally ? "ally" : "enemy", fighttest::at(x, y));
        p->setAlly(ally);
        p->setDamage(damage);
        p->unstoppable = !stoppable;
        return p;
    }
};

}  // namespace towntest
