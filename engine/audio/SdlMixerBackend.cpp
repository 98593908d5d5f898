/*
 * Plays sounds through SDL_mixer, with one decoded chunk per sound name and one mixer channel per
 * voice. A sound passes from prepare(), which can decode files on several threads, to load(),
 * which stores it by name, to start(), which puts the chunk or a view into its buffer on a
 * channel. Ends travel back: the mixer's callback pairs the channel with the id start() recorded
 * and queues both, and update() hands them over. That queue is shared by the whole process, and
 * its mutex must not be held during a mixer call that can end a voice, because the callback locks
 * it too.
 */
#include "engine/audio/SdlMixerBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.hpp"

namespace eng {

namespace {

// What the mixer's end callback may touch: it runs on the audio thread, or inside a halt with the audio lock
// held, so it only queues (channel, id) under this mutex and calls nothing else.
struct Finished {
    std::mutex mutex;
    bool open = false;
    std::vector<std::uint64_t> ids;  // the id each channel was last started with
    std::vector<AudioBackend::End> queue;
};

// The mixer's callback takes no user pointer, so this state has to be reachable without a backend
// object.
Finished& finished() {
    static Finished f;
    return f;
}

void SDLCALL onChannelFinished(int channel) {
    auto& f = finished();
    std::lock_guard lock(f.mutex);
    if (channel >= 0 && std::size_t(channel) < f.ids.size()) f.queue.push_back({channel, f.ids[channel]});
}

// Mix_FreeChunk frees the sample buffer only when the chunk owns it, so the same deleter serves
// decoded sounds and the views into them.
struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

}  // namespace

struct SdlMixerBackend::State {
    struct Sound {
        ChunkPtr chunk;
        std::map<std::size_t, ChunkPtr>
            views;  // by byte offset, into chunk's buffer: declared last, freed first
    };

    // These three describe the device as it was opened, which can differ from the constants asked
    // for; offsets are computed from them.
    int frequency = 0;
    int frameBytes = 0;
    int channels = 0;
    std::unordered_map<std::string, Sound> sounds;
    // Files decoded ahead by prepare(), by path, until a load takes them (null: the file was unreadable).
    std::unordered_map<std::string, ChunkPtr> prepared;

    // Returns the whole chunk for offset 0, otherwise a view made on first use and kept for later
    // plays at the same byte offset. Null means the view could not be made.
    Mix_Chunk* viewOf(Sound& sound, double offset) {
        const std::size_t at = alignedOffset(offset, frequency, frameBytes, sound.chunk->alen);
        if (at == 0) return sound.chunk.get();
        auto& view = sound.views[at];
        // Not owning: the chunk header points into the decoded buffer, which stays with the sound.
        if (!view) view.reset(Mix_QuickLoad_RAW(sound.chunk->abuf + at, Uint32(sound.chunk->alen - at)));
        return view.get();
    }
};

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<SdlMixerBackend> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    {
        std::lock_guard lock(finished().mutex);
        if (finished().open) return fail("another SDL_mixer backend is open");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio: ") + SDL_GetError());
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
        // The error text is copied before the subsystem is shut down, since later SDL calls may
        // replace it.
        std::string why = std::string("Mix_OpenAudio: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    auto backend = std::make_unique<SdlMixerBackend>(Key{});
    auto& s = *backend->state_;
    Uint16 format = 0;
    int outputs = 0;
    Mix_QuerySpec(&s.frequency, &format, &outputs);
    // For 16-bit stereo output this is 16 / 8 * 2 = 4 bytes.
    s.frameBytes = int(SDL_AUDIO_BITSIZE(format) / 8) * outputs;
    s.channels = Mix_AllocateChannels(kChannels);
    {
        // The ids are sized before the callback is installed, so it finds an entry for every
        // allocated channel.
        std::lock_guard lock(finished().mutex);
        finished().open = true;
        finished().ids.assign(std::size_t(s.channels), 0);
        finished().queue.clear();
    }
    Mix_ChannelFinished(onChannelFinished);
    return backend;
}

SdlMixerBackend::SdlMixerBackend(Key) : state_(std::make_unique<State>()) {}

SdlMixerBackend::~SdlMixerBackend() {
    // Voices stop before their chunks are freed. The halt can run the callback on this thread, so
    // the mutex is taken only further down.
    if (state_->channels > 0) Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    state_->sounds.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The backend counts as open until the device is closed, which keeps another open() from
    // starting in the middle of the teardown.
    std::lock_guard lock(finished().mutex);
    finished().open = false;
    finished().ids.clear();
    finished().queue.clear();
}

int SdlMixerBackend::channelCount() const {
    return state_->channels;
}

int SdlMixerBackend::frequency() const {
    return state_->frequency;
}

int SdlMixerBackend::frameBytes() const {
    return state_->frameBytes;
}

void SdlMixerBackend::prepare(const std::vector<SoundSource>& sources) {
    std::vector<std::string> paths;
    std::unordered_set<std::string> seen;
    for (const SoundSource& s : sources)
        if (!s.path.empty() && seen.insert(s.path).second) paths.push_back(s.path);
    // Sized up front so that threads write to separate elements and the vector never reallocates
    // under them.
    std::vector<ChunkPtr> chunks(paths.size());
    std::atomic<std::size_t> next{0};
    // Decoding and converting to the device's format touch nothing shared but the mixer's read-only spec.
    const auto work = [&] {
        // The atomic counter gives each index to exactly one thread. A file that cannot be opened
        // or decoded leaves its chunk null.
        for (std::size_t i = next++; i < paths.size(); i = next++)
            if (SDL_RWops* rw = SDL_RWFromFile(paths[i].c_str(), "rb"))
                chunks[i].reset(Mix_LoadWAV_RW(rw, 1));
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // One helper per four files, within the core and thread limits: 8 cores and 10 files give
    // min(7, 5, 2) = 2 helpers beside the calling thread, and fewer than four files give none.
    const std::size_t helpers = std::min<std::size_t>({cores - 1, kMostPrepareThreads - 1, paths.size() / 4});
    std::vector<std::thread> threads;
    try {
        for (std::size_t i = 0; i < helpers; ++i)
            threads.emplace_back([&] {
                work();
                // SDL keeps its error text per thread and frees it only for threads it started itself.
                SDL_TLSCleanup();
            });
    } catch (const std::system_error&) {
        // No more threads to be had: the ones running and this one share the rest.
    }
    work();
    for (std::thread& t : threads) t.join();
    // Chunks of an earlier prepare() that no load took are dropped here.
    state_->prepared.clear();
    for (std::size_t i = 0; i < paths.size(); ++i) state_->prepared[paths[i]] = std::move(chunks[i]);
}

bool SdlMixerBackend::load(const std::string& name, const SoundSource& source) {
    // Erasing first means that a failed load leaves the name without a sound rather than with the
    // old one.
    state_->sounds.erase(name);  // Mix_FreeChunk halts any channel still playing it
    ChunkPtr chunk;
    // A prepared chunk is moved out, so a second name with the same path decodes the file again. A
    // null entry fails at once without another attempt.
    if (auto it = state_->prepared.find(source.path); !source.path.empty() && it != state_->prepared.end()) {
        chunk = std::move(it->second);
        state_->prepared.erase(it);
        if (!chunk) return false;
    } else {
        SDL_RWops* rw = nullptr;
        if (!source.path.empty())
            rw = SDL_RWFromFile(source.path.c_str(), "rb");
        else if (source.bytes)
            rw = SDL_RWFromConstMem(source.bytes->data(), int(source.bytes->size()));
        if (!rw) return false;
        chunk.reset(Mix_LoadWAV_RW(rw, 1));
    }
    // Requiring one whole frame guarantees that every stored sound has something to play at any
    // offset.
    if (!chunk || chunk->alen < Uint32(state_->frameBytes)) {
        log::engine("audio: SDL_mixer cannot decode " + name + ": " + (chunk ? "empty" : Mix_GetError()));
        return false;
    }
    state_->sounds[name].chunk = std::move(chunk);
    return true;
}

bool SdlMixerBackend::start(int channel, std::uint64_t id, const Voice& voice) {
    const auto sound = state_->sounds.find(voice.name);
    if (channel < 0 || channel >= state_->channels || sound == state_->sounds.end()) return false;
    Mix_Chunk* chunk = state_->viewOf(sound->second, voice.offset);
    if (!chunk) return false;
    {
        // The id is recorded before playback so that even a very short voice ends under its own
        // id. The channel must be free: an older voice ending after this point would be reported
        // with the new id.
        std::lock_guard lock(finished().mutex);
        finished().ids[channel] = id;
    }
    // Panning is an effect the mixer drops when a channel ends, and volume persists: set both on every play.
    Mix_Volume(channel, mixVolume(voice.volume));
    setPan(channel, voice.pan);
    if (Mix_PlayChannel(channel, chunk, voice.loops < 0 ? -1 : voice.loops) < 0) {
        log::engine(std::string("audio: Mix_PlayChannel: ") + Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerBackend::setVolume(int channel, double volume) {
    Mix_Volume(channel, mixVolume(volume));
}

void SdlMixerBackend::setPan(int channel, double pan) {
    const auto [left, right] = panGains(pan);
    Mix_SetPanning(channel, Uint8(left), Uint8(right));
}

void SdlMixerBackend::pause(int channel) {
    Mix_Pause(channel);
}

void SdlMixerBackend::resume(int channel) {
    Mix_Resume(channel);
}

// Halting also triggers the callback, so the halted voice's end still reaches the queue with its
// id.
void SdlMixerBackend::halt(int channel) {
    Mix_HaltChannel(channel);
}

void SdlMixerBackend::haltAll() {
    Mix_HaltChannel(-1);
}

// The elapsed time is unused because the device plays at its own pace. Clearing the queue under
// the same lock delivers each end once.
void SdlMixerBackend::update(double, std::vector<End>& ends) {
    std::lock_guard lock(finished().mutex);
    ends.insert(ends.end(), finished().queue.begin(), finished().queue.end());
    finished().queue.clear();
}

// Uses the same offset calculation as start(), so the result matches what a play would use.
std::optional<SdlMixerBackend::View> SdlMixerBackend::view(const std::string& name, double offset) const {
    const auto sound = state_->sounds.find(name);
    if (sound == state_->sounds.end()) return std::nullopt;
    const std::size_t total = sound->second.chunk->alen;
    const std::size_t at = alignedOffset(offset, state_->frequency, state_->frameBytes, total);
    return View{at, total - at};
}

std::size_t SdlMixerBackend::alignedOffset(double seconds, int frequency, int frameBytes,
                                           std::size_t totalBytes) {
    // Written as a negated comparison so that NaN also yields 0.
    if (frameBytes <= 0 || frequency <= 0 || !(seconds > 0)) return 0;
    const std::size_t frames = totalBytes / std::size_t(frameBytes);
    if (frames <= 1) return 0;
    const double wanted = std::floor(seconds * frequency);
    // Compared as doubles before the cast, so a huge offset cannot overflow. With 4-byte frames at
    // 44100 Hz, 0.5 s into a long sound is frame 22050, byte 88200; 1 s into 400 bytes stops at
    // frame 99, byte 396.
    const std::size_t frame = wanted >= double(frames - 1) ? frames - 1 : std::size_t(wanted);
    return frame * std::size_t(frameBytes);
}

int SdlMixerBackend::mixVolume(double volume) {
    // A volume of 0.5 gives 64, and values outside the range are clamped first.
    return int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// A pan of 0.5 gives left 128 (127.5 rounded) and right 255. Clamping keeps both gains within the
// Uint8 that setPan() casts them to.
std::pair<int, int> SdlMixerBackend::panGains(double pan) {
    pan = std::clamp(pan, -1.0, 1.0);
    const int left = pan > 0 ? int(std::lround(255 * (1 - pan))) : 255;
    const int right = pan < 0 ? int(std::lround(255 * (1 + pan))) : 255;
    return {left, right};
}

}  // namespace eng
