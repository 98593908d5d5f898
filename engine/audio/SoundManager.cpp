/*
 * Maps named sounds and volume groups onto backend channels. A play picks a free channel, builds
 * an instance whose id carries the channel number, and starts the backend voice; later calls on
 * the instance come back through the host interface and act only if it still owns that channel.
 * Updates turn the backend's end reports into ended signals, after all the finished channels have
 * been freed. The channel table is the shared state that decides what is live, and group, sound
 * and instance volumes meet in each channel's cached base.
 */
#include "engine/audio/SoundManager.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/audio/SdlMixerBackend.hpp"
#include "engine/audio/SilentBackend.hpp"
#include "engine/audio/SoundInstance.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RecyclingAllocator.hpp"

namespace eng {

namespace {

// An id is a play serial shifted left by 16 bits, with the channel in the low bits. The all-ones
// channel, 65535, marks a silent instance.
constexpr std::uint64_t kChannelBits = 16;
constexpr std::uint64_t kSilentChannel = (1u << kChannelBits) - 1;

int normalizedLoops(int loops) {
    return loops < 0 ? -1 : loops;
}

}  // namespace

// Instances hold this object through weak_from_this, so it must be owned by a shared_ptr, as the
// manager's constructor arranges.
class SoundManager::Impl final : public SoundInstance::Host,
                                 public std::enable_shared_from_this<SoundManager::Impl> {
  public:
    struct Group {
        double volume = 1;
        int reserved = 0;
        int first = 0;  // reserved channels [first, last)
        int last = 0;
    };
    struct Sound {
        std::shared_ptr<const std::string> name;  // shared by its instances
        std::string group;
        double volume = 1;
        int loops = 0;
    };
    // Holding the instance here keeps a playing sound alive even when the caller drops its handle.
    // A null instance is what marks the channel free.
    struct Channel {
        std::shared_ptr<SoundInstance> instance;  // null when free
        bool paused = false;
        double base = 0;  // group x sound volume, kept up to date by the volume setters
    };

    // The count is capped at 65535, so the highest index is 65534 and a real channel can never be
    // mistaken for the silent mark.
    explicit Impl(std::unique_ptr<AudioBackend> b) : backend(std::move(b)) {
        if (!backend) throw std::invalid_argument("SoundManager needs a backend");
        channels.resize(
            static_cast<std::size_t>(std::clamp(backend->channelCount(), 0, int(kSilentChannel))));
    }

    // Host
    bool isLive(const SoundInstance& instance) const override { return liveChannel(instance) >= 0; }

    // A live instance's volume goes straight to its channel: no look-up, no record unless observed.
    void volumeChanged(const SoundInstance& instance, double requested) override {
        const int ch = liveChannel(instance);
        // The observer gets the value as requested, before clamping, and hears calls on ended
        // instances too, marked as not live.
        if (observes(AudioCall::Kind::Volume))
            notify(instanceCall(AudioCall::Kind::Volume, instance, ch >= 0, requested, instance.pan()));
        if (ch >= 0) backend->setVolume(ch, channels[ch].base * instance.volume());
    }

    void panChanged(const SoundInstance& instance, double requested) override {
        const int ch = liveChannel(instance);
        if (observes(AudioCall::Kind::Pan))
            notify(instanceCall(AudioCall::Kind::Pan, instance, ch >= 0, instance.volume(), requested));
        if (ch >= 0) backend->setPan(ch, instance.pan());
    }

    void pauseChanged(const SoundInstance& instance, bool paused) override {
        const int ch = liveChannel(instance);
        const auto kind = paused ? AudioCall::Kind::Pause : AudioCall::Kind::Resume;
        if (observes(kind)) notify(instanceCall(kind, instance, ch >= 0, instance.volume(), instance.pan()));
        // Repeated requests stop here, after being observed, so the backend hears only real
        // changes of state.
        if (ch < 0 || channels[ch].paused == paused) return;
        channels[ch].paused = paused;
        if (paused)
            backend->pause(ch);
        else
            backend->resume(ch);
    }

    void stopRequested(const SoundInstance& instance) override {
        const int ch = liveChannel(instance);
        if (observes(AudioCall::Kind::Stop))
            notify(instanceCall(AudioCall::Kind::Stop, instance, ch >= 0, instance.volume(), instance.pan()));
        if (ch >= 0) release(ch, true);
    }

    // Manager
    int liveChannel(const SoundInstance& instance) const {
        const auto ch = instance.id() & kSilentChannel;
        // Compares the pointer, not just the channel number: an ended instance still carries its
        // old number, which a newer sound may now hold. Silent ids fail the range check because
        // the table never has more than 65535 entries.
        if (ch >= channels.size() || channels[ch].instance.get() != &instance) return -1;
        return int(ch);
    }

    // The group's volume times the sound's: what an instance's own volume multiplies.
    double baseVolume(const std::string& name) const {
        const auto sound = sounds.find(name);
        // An unregistered name is worth 0, while a sound whose group has no entry counts the group
        // as 1.
        if (sound == sounds.end()) return 0;
        const auto group = groups.find(sound->second.group);
        const double groupVolume = group == groups.end() ? 1.0 : group->second.volume;
        return groupVolume * sound->second.volume;
    }

    // The record an observer hears, kept between calls so its name reuses its room.
    AudioCall& instanceCall(AudioCall::Kind kind, const SoundInstance& instance, bool live, double volume,
                            double pan) {
        auto& call = scratch;
        // Resets every other field to its default while carrying the name's buffer over. The
        // returned reference is to the shared scratch record, so the next call that fills it
        // overwrites this one.
        call = AudioCall{.kind = kind, .name = std::move(call.name)};
        call.name.assign(instance.name());
        call.instance = instance.id();
        call.volume = volume;
        call.pan = pan;
        call.live = live;
        return call;
    }

    // Callers test this before building an instance record; it also guards notify, which calls the
    // observer without checking that one is set.
    bool observes(AudioCall::Kind kind) const {
        return observer && (observed & (1u << static_cast<unsigned>(kind))) != 0;
    }
    void notify(const AudioCall& call) const { observer(call); }

    // Frees a channel; a halt silences it, and its listeners go since ended can no longer fire.
    void release(int ch, bool halt) {
        // The local pointer keeps the instance alive after the channel is cleared, so its
        // listeners can still be reached below. Callers must pass a channel that holds an
        // instance.
        auto instance = std::move(channels[ch].instance);
        channels[ch] = Channel{};
        if (halt) {
            backend->halt(ch);
            instance->ended().removeAll();
        }
    }

    // Creates a missing group with volume 1 and no reservation. Callers lay out the reservations
    // afterwards so that its range is set.
    Group& group(const std::string& name) { return groups[name]; }

    // Reserved ranges follow the group names' order; at most half the channels are reserved.
    void layOutReservations() {
        // With 64 channels the cap is 32. If group a asks for 4 and group b for 40, a gets [0, 4),
        // b gets the remaining 28 as [4, 32), and the shared channels start at 32. Sounds already
        // playing keep their channels; only later searches use the new ranges.
        const int cap = int(channels.size()) / 2;
        int cursor = 0;
        for (auto& [name, g] : groups) {
            const int n = std::clamp(g.reserved, 0, cap - cursor);
            g.first = cursor;
            g.last = cursor + n;
            cursor += n;
        }
        sharedFirst = cursor;
    }

    int freeChannel(const std::string& groupName) const {
        const auto g = groups.find(groupName);
        if (g != groups.end())
            for (int ch = g->second.first; ch < g->second.last; ++ch)
                if (!channels[ch].instance) return ch;
        // The shared channels are the fallback once the group's own range is full. Ranges reserved
        // for other groups are not searched, even when idle.
        for (int ch = sharedFirst; ch < int(channels.size()); ++ch)
            if (!channels[ch].instance) return ch;
        return -1;
    }

    // The serial sits in the high bits, so sorting by id gives play order whatever the channel.
    // The first play on channel 3 gets (1 << 16) | 3 = 65539.
    std::uint64_t nextId(std::uint64_t channel) { return (++serial << kChannelBits) | channel; }

    void applyVolumes(const std::function<bool(const SoundInstance&)>& which) {
        for (std::size_t ch = 0; ch < channels.size(); ++ch) {
            auto& channel = channels[ch];
            if (!channel.instance || !which(*channel.instance)) continue;
            // Refreshing the cached base here lets a later change of the instance's volume skip
            // the sound and group look-ups.
            channel.base = baseVolume(channel.instance->name());
            backend->setVolume(int(ch), channel.base * channel.instance->volume());
        }
    }

    std::unique_ptr<AudioBackend> backend;
    // Kept sorted by name, which makes the layout of reserved ranges independent of the order
    // groups were added in.
    std::map<std::string, Group> groups;
    std::unordered_map<std::string, Sound> sounds;
    std::set<std::string> unreadable;
    std::vector<Channel> channels;
    int sharedFirst = 0;
    std::uint64_t serial = 0;
    double startOffset = kDefaultStartOffset;
    // Set while plays are failing for want of a channel, so that the log gets one line per
    // shortage.
    bool reportedFull = false;
    std::vector<AudioBackend::End> ends;                   // reused by update
    std::vector<std::shared_ptr<SoundInstance>> finished;  // reused by update
    AudioCall scratch;
    SoundManager::Observer observer;
    std::uint32_t observed = 0;  // bit per AudioCall::Kind
};

SoundManager::SoundManager(std::unique_ptr<AudioBackend> backend)
    : impl_(std::make_shared<Impl>(std::move(backend))) {}

SoundManager::~SoundManager() = default;

// Never returns null: when the device fails, the reason goes to the engine log and a silent
// backend with its default channel count takes over.
std::unique_ptr<AudioBackend> SoundManager::openDeviceBackend() {
    std::string error;
    if (auto device = SdlMixerBackend::open(&error)) return device;
    log::engine("audio: cannot open the sound device (" + error + "); playing silently");
    return std::make_unique<SilentBackend>();
}

void SoundManager::addGroup(const std::string& name, double volume, int reservedChannels) {
    auto& g = impl_->group(name);
    // The reservation is stored before the volume is set. Setting the volume also notifies the
    // observer, so adding a group is heard as a group volume call.
    g.reserved = std::max(0, reservedChannels);
    impl_->layOutReservations();
    setGroupVolume(name, volume);
}

void SoundManager::setGroupVolume(const std::string& name, double volume) {
    auto& g = impl_->group(name);
    g.volume = SoundInstance::clampVolume(volume);
    // The group may have just been created by the look-up above, so the ranges are laid out again
    // here as well.
    impl_->layOutReservations();
    AudioCall call;
    call.kind = AudioCall::Kind::GroupVolume;
    call.name = name;
    call.volume = volume;
    call.live = true;
    if (impl_->observes(call.kind)) impl_->notify(call);
    // An instance knows only its sound's name, so its group is found through the sound's record.
    impl_->applyVolumes([&](const SoundInstance& i) {
        const auto s = impl_->sounds.find(i.name());
        return s != impl_->sounds.end() && s->second.group == name;
    });
}

double SoundManager::groupVolume(const std::string& name) const {
    const auto g = impl_->groups.find(name);
    return g == impl_->groups.end() ? 1.0 : g->second.volume;
}

std::map<std::string, double> SoundManager::groupVolumes() const {
    std::map<std::string, double> out;
    for (const auto& [name, g] : impl_->groups) out[name] = g.volume;
    return out;
}

bool SoundManager::registerSound(const std::string& name, const std::string& group, const SoundSource& source,
                                 double volume, int loops) {
    // The backend may free the old data: nothing may still play it.
    for (std::size_t ch = 0; ch < impl_->channels.size(); ++ch) {
        const auto& instance = impl_->channels[ch].instance;
        if (instance && instance->name() == name) impl_->release(int(ch), true);
    }
    // A failed load also removes an earlier registration of the name, whose instances were already
    // stopped above. Later plays of it give silent instances until a registration succeeds.
    if (!impl_->backend->load(name, source)) {
        impl_->sounds.erase(name);
        impl_->unreadable.insert(name);
        log::engine("audio: cannot read sound " + name + (source.path.empty() ? "" : " from " + source.path));
        return false;
    }
    impl_->unreadable.erase(name);
    if (impl_->groups.find(group) == impl_->groups.end()) {
        impl_->group(group);
        impl_->layOutReservations();
    }
    // Replaces the whole record, including volume and loops set since the last registration.
    // Handles to stopped instances keep the old name string through their own shared pointer.
    impl_->sounds[name] = Impl::Sound{std::make_shared<const std::string>(name), group,
                                      SoundInstance::clampVolume(volume), normalizedLoops(loops)};
    return true;
}

void SoundManager::prepareSounds(const std::vector<SoundSource>& sources) {
    impl_->backend->prepare(sources);
}

bool SoundManager::hasSound(const std::string& name) const {
    return impl_->sounds.count(name) != 0;
}

bool SoundManager::isUnreadable(const std::string& name) const {
    return impl_->unreadable.count(name) != 0;
}

void SoundManager::setSoundVolume(const std::string& name, double volume) {
    const auto s = impl_->sounds.find(name);
    if (s == impl_->sounds.end()) return;
    s->second.volume = SoundInstance::clampVolume(volume);
    // The record carries the requested volume, not the clamped one, and is sent before the live
    // channels are updated. An unregistered name returns earlier and is not recorded.
    AudioCall call;
    call.kind = AudioCall::Kind::SoundVolume;
    call.name = name;
    call.volume = volume;
    call.live = true;
    if (impl_->observes(call.kind)) impl_->notify(call);
    impl_->applyVolumes([&](const SoundInstance& i) { return i.name() == name; });
}

double SoundManager::soundVolume(const std::string& name) const {
    const auto s = impl_->sounds.find(name);
    return s == impl_->sounds.end() ? 0.0 : s->second.volume;
}

// Read only when a play starts, so instances already playing keep the loop count they began with.
void SoundManager::setSoundLoops(const std::string& name, int loops) {
    const auto s = impl_->sounds.find(name);
    if (s != impl_->sounds.end()) s->second.loops = normalizedLoops(loops);
}

int SoundManager::soundLoops(const std::string& name) const {
    const auto s = impl_->sounds.find(name);
    return s == impl_->sounds.end() ? 0 : s->second.loops;
}

void SoundManager::setStartOffset(double seconds) {
    // NaN is handled on its own, and negative offsets become 0.
    impl_->startOffset = std::isnan(seconds) ? 0.0 : std::max(0.0, seconds);
}

double SoundManager::startOffset() const {
    return impl_->startOffset;
}

// Always returns an instance, so callers need no null check. An unknown name, a full set of
// channels or a backend that refuses to start all lead to one that is not live.
std::shared_ptr<SoundInstance> SoundManager::play(const std::string& name, double volume, double pan,
                                                  std::optional<int> loops,
                                                  std::optional<double> startOffset) {
    auto& m = *impl_;
    const auto sound = m.sounds.find(name);
    auto& call = m.scratch;
    call = AudioCall{.kind = AudioCall::Kind::Play, .name = std::move(call.name)};
    call.volume = volume;
    call.pan = pan;
    // An explicit count wins over the sound's own, even when it is 0; an unknown sound without one
    // gets 0.
    call.loops = normalizedLoops(loops.value_or(sound == m.sounds.end() ? 0 : sound->second.loops));
    const double offset = startOffset.value_or(m.startOffset);
    call.offset = std::isnan(offset) ? 0.0 : std::max(0.0, offset);

    const int ch = sound == m.sounds.end() ? -1 : m.freeChannel(sound->second.group);
    // One line per shortage, not one per play of a flood.
    if (sound != m.sounds.end() && ch < 0 && !m.reportedFull)
        log::engine("audio: no free channel for " + name + "; playing silently until one frees");
    // The first play that finds a channel clears the flag, so the next shortage is logged again.
    // Unknown names leave it unchanged.
    if (sound != m.sounds.end()) m.reportedFull = ch < 0;
    const auto channelBits = ch < 0 ? kSilentChannel : std::uint64_t(ch);
    // A registered sound lends its name string to every instance; only an unknown name needs a new
    // one.
    auto shared = sound == m.sounds.end() ? std::make_shared<const std::string>(name) : sound->second.name;
    auto instance =
        std::allocate_shared<SoundInstance>(RecyclingAllocator<SoundInstance>{}, m.weak_from_this(),
                                            m.nextId(channelBits), std::move(shared), volume, pan);
    call.instance = instance->id();
    if (ch >= 0) {
        const double base = m.baseVolume(name);
        AudioBackend::Voice voice{name, base * instance->volume(), instance->pan(), call.loops, call.offset};
        // The channel is claimed before the backend starts. If the start is refused, the entry is
        // cleared again; the instance's id still carries the channel number, but the pointer test
        // in liveChannel reports it as not live.
        m.channels[ch].instance = instance;
        m.channels[ch].base = base;
        if (!m.backend->start(ch, instance->id(), voice)) m.channels[ch] = Impl::Channel{};
    }
    // Asked after the start attempt, so the record tells whether the play really got its channel.
    call.live = m.isLive(*instance);
    if (m.observes(call.kind)) {
        call.name.assign(name);
        m.notify(call);
    }
    return instance;
}

void SoundManager::stopAll() {
    AudioCall call;
    call.kind = AudioCall::Kind::StopAll;
    call.live = true;
    if (impl_->observes(call.kind)) impl_->notify(call);
    // Collects the instances so that they outlive the cleared channels until their listeners are
    // dropped. By then the backend is halted and every channel is free.
    std::vector<std::shared_ptr<SoundInstance>> stopped;
    for (auto& channel : impl_->channels) {
        if (channel.instance) stopped.push_back(std::move(channel.instance));
        channel = Impl::Channel{};
    }
    impl_->backend->haltAll();
    for (const auto& instance : stopped) instance->ended().removeAll();
}

void SoundManager::update(double dt) {
    auto& m = *impl_;
    m.ends.clear();
    m.backend->update(dt, m.ends);
    if (m.ends.empty()) return;
    // Takes the reusable list out of the member while listeners run. A listener that calls update
    // again then works on a different list, not the one being walked.
    auto finished = std::move(m.finished);
    finished.clear();
    for (const auto& end : m.ends) {
        if (end.channel < 0 || end.channel >= int(m.channels.size())) continue;
        auto& channel = m.channels[end.channel];
        if (!channel.instance || channel.instance->id() != end.id) continue;  // halted, or a newer sound
        finished.push_back(channel.instance);
        // No halt is needed because the backend has already ended the voice, and the listeners
        // must stay for the dispatch below. Freeing the channel now lets a listener start a new
        // sound on it.
        m.release(end.channel, false);
    }
    // All are marked ended before any listener runs, in the order they were played.
    std::sort(finished.begin(), finished.end(),
              [](const auto& a, const auto& b) { return a->id() < b->id(); });
    for (const auto& instance : finished) {
        instance->ended().dispatch();
        instance->ended().removeAll();  // it fires once; drop listeners that may hold the instance
    }
    // Drops the references so ended instances are not kept alive until the next end, then hands
    // the list's storage back for reuse.
    finished.clear();
    m.finished = std::move(finished);
}

std::vector<std::shared_ptr<SoundInstance>> SoundManager::playing(const std::string& name) const {
    std::vector<std::shared_ptr<SoundInstance>> out;
    // An empty name matches every instance. Paused ones are included, since they still hold their
    // channels.
    for (const auto& channel : impl_->channels)
        if (channel.instance && (name.empty() || channel.instance->name() == name))
            out.push_back(channel.instance);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->id() < b->id(); });
    return out;
}

bool SoundManager::isPlaying(const std::string& name) const {
    for (const auto& channel : impl_->channels)
        if (channel.instance && channel.instance->name() == name) return true;
    return false;
}

// Replaces both the observer and its set of kinds; nothing is added to the earlier choice. An
// empty observer turns recording off whatever kinds are given.
void SoundManager::observe(Observer observer, std::initializer_list<AudioCall::Kind> kinds) {
    impl_->observer = std::move(observer);
    impl_->observed = 0;
    for (const auto kind : kinds) impl_->observed |= 1u << static_cast<unsigned>(kind);
}

AudioBackend& SoundManager::backend() {
    return *impl_->backend;
}

}  // namespace eng
