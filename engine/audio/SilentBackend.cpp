/*
 * Simulates playback by arithmetic on lengths. Loading stores a length in seconds per name, either
 * given by the source or measured from WAV or Ogg bytes. Starting a voice needs that stored length
 * and fills the channel's slot, and update then adds the elapsed time to live, unpaused slots and
 * appends an End for those that run out. The slot's live flag decides whether a channel counts as
 * busy; its state stays behind when the flag drops.
 */
#include "engine/audio/SilentBackend.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace eng {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads little-endian whatever the host's byte order. There is no bounds check here or in the
// wider readers built on it, so callers must first prove that the bytes exist.
std::uint32_t le16(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8;
}

std::uint32_t le32(const Bytes& b, std::size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}

std::uint64_t le64(const Bytes& b, std::size_t at) {
    return std::uint64_t(le32(b, at)) | std::uint64_t(le32(b, at + 4)) << 32;
}

// Data too short for the tag gives false rather than a read past the end, so callers may probe any
// offset.
bool tagAt(const Bytes& b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

std::optional<double> measureWav(const Bytes& b) {
    constexpr std::uint32_t kPcm = 1, kFloat = 3, kExtensible = 0xfffe;
    std::uint32_t format = 0, rate = 0, blockAlign = 0, channels = 0, bits = 0;
    std::optional<std::uint64_t> factFrames, dataBytes;
    // The first 12 bytes are RIFF, a size and WAVE; chunks follow, each with a 4-byte tag and a
    // 4-byte size. The loop condition guarantees those 8 bytes, so the subtraction for avail
    // cannot wrap.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint64_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        const std::size_t avail = b.size() - body;
        if (tagAt(b, at, "fmt ") && size >= 16 && avail >= 16) {
            format = le16(b, body);
            channels = le16(b, body + 2);
            rate = le32(b, body + 4);
            blockAlign = le16(b, body + 12);
            bits = le16(b, body + 14);
            // An extensible header keeps its real format code in the first two bytes of the
            // subformat field, 24 bytes into the chunk.
            if (format == kExtensible && size >= 26 && avail >= 26) format = le16(b, body + 24);
        } else if (tagAt(b, at, "fact") && size >= 4 && avail >= 4) {
            factFrames = le32(b, body);
        } else if (tagAt(b, at, "data")) {
            dataBytes =
                std::min<std::uint64_t>(size, avail);  // a streamed header may claim more than is there
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at = body + std::size_t(size) + std::size_t(size & 1);
    }
    // The mixer refuses a file of no channels or no bits a sample: so does the silent backend.
    if (rate == 0 || channels == 0 || bits == 0 || !dataBytes) return std::nullopt;
    // Integer division drops a trailing partial frame. With 176400 data bytes, 4 bytes a frame and
    // a rate of 44100, this gives 1.0 second.
    if ((format == kPcm || format == kFloat) && blockAlign > 0) return double(*dataBytes / blockAlign) / rate;
    // In other formats the byte count does not tell the frame count, so only a fact chunk can give
    // the length.
    if (factFrames) return double(*factFrames) / rate;
    return std::nullopt;
}

// The total length of an Ogg stream is the granule position of its last page, in samples of the codec's rate.
std::optional<double> measureOgg(const Bytes& b) {
    // A page header has 27 fixed bytes, the last being the number of entries in the segment table.
    // The first packet starts after that table.
    constexpr std::size_t kPageHeader = 27;
    if (b.size() < kPageHeader) return std::nullopt;
    const std::size_t packet = kPageHeader + b[26];
    double rate = 0;
    std::uint64_t preSkip = 0;
    if (tagAt(b, packet, "\x01vorbis") && packet + 16 <= b.size()) {
        rate = le32(b, packet + 12);
    } else if (tagAt(b, packet, "OpusHead") && packet + 12 <= b.size()) {
        rate = 48000;  // Opus granules always count 48 kHz samples
        preSkip = le16(b, packet + 10);
    }
    if (rate <= 0) return std::nullopt;
    // Scans backwards to reach the last page first. The first offset tried is size - 27, so every
    // candidate has a full header and the reads below stay inside the data.
    for (std::size_t at = b.size() - kPageHeader + 1; at-- > 0;) {
        if (!tagAt(b, at, "OggS") || b[at + 4] != 0) continue;
        const std::uint64_t granule = le64(b, at + 6);
        if (granule == ~std::uint64_t(0)) continue;  // no packet ends on this page
        // Pre-skip samples are decoded but not heard. An Opus granule of 96312 with a pre-skip of
        // 312 gives 96000 / 48000 = 2.0 seconds.
        return double(granule > preSkip ? granule - preSkip : 0) / rate;
    }
    return std::nullopt;
}

}  // namespace

SilentBackend::SilentBackend(int channels)
    : channels_(std::max(0, channels)), voices_(std::size_t(channels_)) {}

std::optional<double> SilentBackend::measure(const std::vector<std::uint8_t>& bytes) {
    if (tagAt(bytes, 0, "RIFF") && tagAt(bytes, 8, "WAVE")) return measureWav(bytes);
    if (tagAt(bytes, 0, "OggS")) return measureOgg(bytes);
    return std::nullopt;
}

// A given length wins over the path, and the path over the bytes; a path that cannot be opened
// does not fall back to the bytes. Failure also forgets an earlier length of the same name, so
// later starts of it are refused.
bool SilentBackend::load(const std::string& name, const SoundSource& source) {
    std::optional<double> length;
    if (source.length >= 0) {
        length = source.length;
    } else if (!source.path.empty()) {
        std::ifstream in(source.path, std::ios::binary);
        if (in) length = measure(Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    } else if (source.bytes) {
        length = measure(*source.bytes);
    }
    if (!length) {
        lengths_.erase(name);
        return false;
    }
    lengths_[name] = *length;
    return true;
}

bool SilentBackend::start(int channel, std::uint64_t id, const Voice& voice) {
    const auto length = lengths_.find(voice.name);
    if (channel < 0 || channel >= channels_ || length == lengths_.end()) return false;
    // The channel's earlier voice lends its name's room.
    auto& slot = voices_[channel];
    std::string name = std::move(slot.state.name);
    name.assign(voice.name);
    // A full reset clears the position and the paused flag left by the previous voice.
    slot.state = VoiceState{};
    slot.state.name = std::move(name);
    slot.state.volume = voice.volume;
    slot.state.pan = voice.pan;
    // An offset beyond the end gives an empty span, which ends on the next update. A 2.0 second
    // sound with offset 0.5 plays 1.5 seconds in each repeat.
    slot.state.span = std::max(0.0, length->second - voice.offset);
    slot.state.loopsLeft = voice.loops;
    slot.state.id = id;
    slot.live = true;
    return true;
}

void SilentBackend::setVolume(int channel, double volume) {
    if (channel >= 0 && channel < channels_ && voices_[channel].live) voices_[channel].state.volume = volume;
}

void SilentBackend::setPan(int channel, double pan) {
    if (channel >= 0 && channel < channels_ && voices_[channel].live) voices_[channel].state.pan = pan;
}

void SilentBackend::pause(int channel) {
    if (channel >= 0 && channel < channels_ && voices_[channel].live) voices_[channel].state.paused = true;
}

void SilentBackend::resume(int channel) {
    if (channel >= 0 && channel < channels_ && voices_[channel].live) voices_[channel].state.paused = false;
}

void SilentBackend::halt(int channel) {
    if (channel >= 0 && channel < channels_) voices_[channel].live = false;
}

void SilentBackend::haltAll() {
    for (auto& v : voices_) v.live = false;
}

void SilentBackend::update(double dt, std::vector<End>& ends) {
    for (int ch = 0; ch < channels_; ++ch) {
        auto& slot = voices_[ch];
        if (!slot.live || slot.state.paused) continue;
        auto* v = &slot.state;
        v->position += dt;
        // One large step can cross several repeats. With a span of 0.5, two loops left and dt 1.2,
        // the position goes 1.2, 0.7, 0.2 and the loops reach 0, with the voice still live.
        while (v->position >= v->span - kEndTolerance) {
            // An empty span cannot repeat: it ends whatever its loops say.
            if (v->loopsLeft == 0 || v->span <= kEndTolerance) {
                ends.push_back(End{ch, v->id});
                slot.live = false;
                break;
            }
            // The tolerance lets a repeat finish slightly early, where the subtraction would go
            // just below zero.
            v->position = std::max(0.0, v->position - v->span);
            // A count of -1 is left alone, so it never reaches the 0 that ends the voice.
            if (v->loopsLeft > 0) --v->loopsLeft;
        }
    }
}

double SilentBackend::length(const std::string& name) const {
    const auto l = lengths_.find(name);
    return l == lengths_.end() ? -1.0 : l->second;
}

// The pointer refers to the channel's slot, which the next start on that channel overwrites.
const SilentBackend::VoiceState* SilentBackend::voice(int channel) const {
    if (channel < 0 || channel >= channels_ || !voices_[channel].live) return nullptr;
    return &voices_[channel].state;
}

}  // namespace eng
