#include "app/AudioRecord.hpp"

#include "engine/audio/AudioCall.hpp"
#include "engine/audio/SoundInstance.hpp"
#include "engine/audio/SoundManager.hpp"
#include "game/SoundSystemProxy.hpp"

namespace app {

AudioRecord::AudioRecord(eng::SoundManager& manager, const long& frame, bool record)
    : manager_(manager), frame_(frame), recording_(record) {
    if (!recording_) return;
    using K = eng::AudioCall::Kind;
    // Only what the dump shows: a volume change stays a direct call.
    manager_.observe([this](const eng::AudioCall& call) { heard(call); }, {K::Play, K::Stop, K::StopAll});
    game::SoundSystemProxy::started().add(
        guard_, [this](const eng::SoundInstance& i, double volume, double pan) { started(i, volume, pan); });
}

AudioRecord::~AudioRecord() {
    if (recording_) manager_.observe({}, {});
}

void AudioRecord::heard(const eng::AudioCall& call) {
    using K = eng::AudioCall::Kind;
    const Json frame(static_cast<std::int64_t>(frame_));
    if (call.kind == K::Play && call.live) {
        plays_.push(Json::array({frame, Json(call.name), Json(call.volume), Json(call.pan),
                                 Json(static_cast<std::int64_t>(call.loops))}));
        lastPlay_ = call.instance;
    } else if ((call.kind == K::Stop && call.live) || call.kind == K::StopAll) {
        stops_.push(Json::array({frame, Json(call.kind == K::StopAll ? std::string("all") : call.name)}));
    }
}

void AudioRecord::started(const eng::SoundInstance& instance, double volume, double pan) {
    // A start that found no voice has no row.
    if (plays_.size() == 0 || lastPlay_ != instance.id()) return;
    auto row = plays_.back().items();
    row[2] = Json(volume);
    row[3] = Json(pan);
    plays_.back() = Json(std::move(row));
}

Json AudioRecord::json() const {
    Json groups = Json::object();
    for (const auto& [name, volume] : manager_.groupVolumes()) groups.set(name, Json(volume));
    Json out = Json::object();
    out.set("groups", std::move(groups));
    if (auto music = game::SoundSystemProxy::musicBeingPlayed()) {
        Json m = Json::object();
        m.set("name", music->name());
        m.set("playing", music->isPlaying());
        out.set("music", std::move(m));
    } else {
        out.set("music", nullptr);
    }
    out.set("plays", plays_.json());
    out.set("stops", stops_.json());
    return out;
}

}  // namespace app
