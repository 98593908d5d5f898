#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioCall.hpp"
#include "engine/audio/SilentBackend.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/core/SignalGuard.hpp"
#include "engine/display/Sprite.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Finger.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/factories/Factories.hpp"
#include "game/factories/PoolObjectParams.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/SoundLog.hpp"
#include "tests/support/TestWorld.hpp"

namespace fighttest {

/// What must outlive the world and its session: the log capture (before the pools make their first objects)
/// and the sound manager the session's sound front end may point at.
struct CapturedLog {
    testsupport::LogCapture log;
    eng::SilentBackend* silent = nullptr;
    std::unique_ptr<eng::SoundManager> sound;
    testsupport::SoundLog audio;
};

/// The small gameplay world of the fight tests: its frames also run the game clock (tweens, clips), every
/// object's view is filed in the layer of its render group as the gameplay state does it, and the avatar can
/// be put into the world at a point.
class FightWorld : public CapturedLog, public testsupport::TestWorld {
  public:
    static constexpr std::size_t NUM_LAYERS = 14;

    FightWorld() {
        for (auto& layer : layers) layer = std::make_shared<eng::Sprite>();
        state.objectAdded.add([this](eng::GameObject& o) { fileView(o); });
        state.objectRemoved.add([](eng::GameObject& o) {
            if (const auto& v = o.view()) v->removeFromParent();
        });
    }

    /// A silent sound system that knows these sounds (1 s each) and records what is played.
    void hear(std::initializer_list<const char*> names) {
        auto backend = std::make_unique<eng::SilentBackend>();
        silent = backend.get();
        sound = std::make_unique<eng::SoundManager>(std::move(backend));
        audio.observe(*sound);
        std::vector<game::SoundSystemProxy::NamedSound> sounds;
        for (const char* name : names) sounds.emplace_back(name, eng::SoundSource::ofLength(1));
        game::SoundSystemProxy::setUpSoundSystem(*sound, sounds);
    }
    /// The pans of the plays of a sound so far (the pan the game set right after the play included).
    std::vector<double> pansOf(const std::string& name) const {
        std::vector<double> pans;
        std::vector<std::uint64_t> ids;
        for (const auto& c : audio.calls()) {
            if (c.kind == eng::AudioCall::Kind::Play && c.live && c.name == name) {
                pans.push_back(c.pan);
                ids.push_back(c.instance);
            } else if (c.kind == eng::AudioCall::Kind::Pan) {
                for (std::size_t i = 0; i < ids.size(); ++i)
                    if (ids[i] == c.instance) pans[i] = c.pan;
            }
        }
        return pans;
    }

    /// The plays of a sound so far that got a voice, with the volume and pan the game set on them since.
    std::vector<eng::AudioCall> playsOf(const std::string& name) const {
        using Kind = eng::AudioCall::Kind;
        std::vector<eng::AudioCall> out;
        for (const auto& c : audio.calls()) {
            if (c.kind == Kind::Play && c.live && c.name == name) out.push_back(c);
            for (auto& p : out) {
                if (p.instance != c.instance) continue;
                if (c.kind == Kind::Volume) p.volume = c.volume;
                if (c.kind == Kind::Pan) p.pan = c.pan;
            }
        }
        return out;
    }
    /// How many playing instances of a sound were stopped so far.
    int stopsOf(const std::string& name) const {
        int n = 0;
        for (const auto& c : audio.calls())
            if (c.kind == eng::AudioCall::Kind::Stop && c.live && c.name == name) ++n;
        return n;
    }

    void fileView(eng::GameObject& obj) override {
        const auto& view = obj.view();
        if (!view) return;
        auto& layer = *layers[static_cast<std::size_t>(std::clamp(obj.group(), 0, int(NUM_LAYERS) - 1))];
        if (view->parent() != &layer) layer.addChild(view);
    }

    /// One frame: physics, the objects in order, then the game clock.
    void tick(double dt = DT) {
        frame(dt);
        game::CustomRenderer::instance().advanceTime(dt);
        ++ticks;
    }
    void tickFor(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    /// Frames until the predicate holds, at most limit; the number run, or -1 when it never held.
    template <typename Pred>
    int tickUntil(Pred pred, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (pred()) return i;
        }
        return -1;
    }

    /// The avatar (made the first time) at a world point, out of the world.
    game::Finger& placeFinger(double x, double y) {
        if (!avatar) makeFinger();
        avatar->screenPos = {x - camera.x, y - camera.y};
        tick();
        return *avatar;
    }
    /// The same, in the world.
    game::Finger& fingerAt(double x, double y) {
        placeFinger(x, y).enterScreen();
        return *avatar;
    }

    /// One draw from a pool: which pool, the record it was drawn with and, for a shot, the shot.
    struct Draw {
        std::string pool;
        game::PoolObjectParams record;
        eng::Ref<game::Thing> shot;
    };
    /// Hears every draw of the player's four shot pools and of the hit marks from now on, into `draws`.
    void recordDraws() {
        using game::Factories;
        const std::pair<const char*, game::Factory*> pools[] = {{"blue", Factories::blueShotFactory},
                                                                {"yellow", Factories::yellowShotFactory},
                                                                {"red", Factories::redShotFactory},
                                                                {"green", Factories::greenShotFactory},
                                                                {"hit", Factories::vfxHitFactory}};
        for (const auto& [name, factory] : pools) {
            std::string pool = name;
            factory->objectPool()->drawn.add(drawGuard, [this, pool](eng::GameObject& o, const auto& record) {
                auto* thing = dynamic_cast<game::Thing*>(&o);
                draws.push_back({pool, record, thing ? thing->ref() : eng::Ref<game::Thing>{}});
            });
        }
    }
    /// The draws of one pool so far.
    std::vector<Draw> drawsOf(const std::string& pool) const {
        std::vector<Draw> out;
        for (const auto& d : draws)
            if (d.pool == pool) out.push_back(d);
        return out;
    }

    std::array<std::shared_ptr<eng::Sprite>, NUM_LAYERS> layers;
    long ticks = 0;
    std::vector<Draw> draws;
    eng::SignalGuard drawGuard;
};

/// A record placing an object at (x, y).
inline std::shared_ptr<const game::PoolObjectParams> at(double x, double y) {
    auto p = std::make_shared<game::PoolObjectParams>();
    p->x = x;
    p->y = y;
    return p;
}

}  // namespace fighttest
