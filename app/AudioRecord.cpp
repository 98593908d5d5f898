/*
 * Logs sound starts and stops as they happen and turns them into JSON on request. A play passes
 * through twice: heard adds a row from the manager's call, then started overwrites its volume and
 * pan with the front end's values. Rows hold pointers to names kept in a set, so a name must stay
 * there as long as a row uses it.
 */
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
    // The observer holds this object's address, so it is replaced by an empty one before the
    // object goes. The manager must still exist here.
    if (recording_) manager_.observe({}, {});
}

// A std::set does not move its elements, so the pointer stays valid as names are added, and equal
// names share one string.
const std::string* AudioRecord::named(const std::string& name) {
    auto it = names_.find(name);
    if (it == names_.end()) it = names_.insert(name).first;
    return &*it;
}

void AudioRecord::heard(const eng::AudioCall& call) {
    using K = eng::AudioCall::Kind;
    const auto frame = static_cast<std::int64_t>(frame_);
    if (call.kind == K::Play && call.live) {
        plays_.push(Play{frame, named(call.name), call.volume, call.pan, call.loops});
        lastPlay_ = call.instance;
    } else if ((call.kind == K::Stop && call.live) || call.kind == K::StopAll) {
        static const std::string all = "all";
        stops_.push(Stop{frame, call.kind == K::StopAll ? &all : named(call.name)});
    }
}

// The id check keeps a start without a row from changing an older sound's row; the empty check
// also spares back() a remainder by zero.
void AudioRecord::started(const eng::SoundInstance& instance, double volume, double pan) {
    // A start that found no voice has no row.
    if (plays_.empty() || lastPlay_ != instance.id()) return;
    plays_.back().volume = volume;
    plays_.back().pan = pan;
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
    Json plays = Json::array();
    plays_.forEach([&](const Play& p) {
        plays.push(Json::array({Json(p.frame), Json(*p.name), Json(p.volume), Json(p.pan), Json(p.loops)}));
    });
    Json stops = Json::array();
    stops_.forEach([&](const Stop& s) { stops.push(Json::array({Json(s.frame), Json(*s.name)})); });
    out.set("plays", std::move(plays));
    out.set("stops", std::move(stops));
    return out;
}

}  // namespace app
