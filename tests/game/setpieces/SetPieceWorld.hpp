#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Texture.hpp"
#include "game/FingerAssets.hpp"
#include "game/Thing.hpp"
#include "game/powers/Power.hpp"
#include "tests/game/fight/FightWorld.hpp"

namespace setpiecetest {

using fighttest::at;

/// The fight tests' world with the sounds of these set pieces heard and the live objects of a class at hand.
class SetPieceWorld : public fighttest::FightWorld {
  public:
    SetPieceWorld() {
        hear({"sfx_whale", "sfx_suicide_roboto_bip", "sfx_hit_sarcophagus_wall", "sfx_tree_hit",
              "sfx_warning_alarm", "sfx_spirit_attack_cancel", "sfx_power_laser_std_charging"});
    }

    /// The objects of class T in the state that are not killed, in order.
    template <typename T>
    std::vector<std::shared_ptr<T>> live() const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& o : state.objects())
            if (auto t = std::dynamic_pointer_cast<T>(o); t && !t->killed()) out.push_back(t);
        return out;
    }
    /// The volumes of the plays of a sound so far (the volume the game set right after the play counted).
    std::vector<double> volumesOf(const std::string& name) const {
        std::vector<double> out;
        std::vector<std::uint64_t> ids;
        for (const auto& c : audio.calls()) {
            if (c.kind == eng::AudioCall::Kind::Play && c.name == name) {
                out.push_back(c.volume);
                ids.push_back(c.instance);
            } else if (c.kind == eng::AudioCall::Kind::Volume) {
                for (std::size_t i = 0; i < ids.size(); ++i)
                    if (ids[i] == c.instance) out[i] = c.volume;
            }
        }
        return out;
    }
    /// A texture of that size under the name, for pictures whose size a rule depends on.
    static void texture(const std::string& name, double w, double h) {
        game::FingerAssets::instance().manager().addTexture(name, eng::Texture::solid(w, h, 0x808080));
    }
};

/// A player's shot (ally) or an enemy shot at a point, with life to spare so it survives its hits.
inline std::shared_ptr<game::Power> shotAt(double x, double y, bool ally) {
    auto p = game::Thing::create<game::Power>(ally ? "ally" : "enemy", at(x, y));
    p->setAlly(ally);
    p->setLifePoints(10);
    return p;
}

}  // namespace setpiecetest
