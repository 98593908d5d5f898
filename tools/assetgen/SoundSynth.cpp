/*
 * Turns a manifest entry into mono samples and stores such samples as a WAV file. Rendering works
 * on a buffer of doubles and takes one of two routes: loops are built from whole cycle counts over
 * the buffer, while one-shots advance a running phase sample by sample after a silent lead. Both
 * routes end in the same scaling to the buffer's own peak, so the amplitudes inside a route matter
 * only relative to each other. Nothing is kept between calls, so entries can be rendered on
 * several threads at once.
 */
#include "tools/assetgen/SoundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Folds the sine back into straight ramps between -1 and 1. It starts at 0 and rises like a sine
// (1 at pi/2, 0 at pi), so whole cycles join just as cleanly.
double tri(double phase) {
    return 2.0 / kPi * std::asin(std::sin(phase));
}

// A small repeatable noise source, so the build writes the same bytes every time.
struct Noise final {
    // Must not be zero: shifts and xors would then yield zero forever.
    std::uint32_t s = 0x12345678u;
    double next() {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        // Uses the low 16 bits only: 0 becomes -1.0 and 65535 just under 1.0.
        return (s & 0xFFFF) / 32768.0 - 1.0;
    }
};

// Shifts f by n semitones: 12 doubles it, -12 halves it, fractions work too.
double semis(double f, double n) {
    return f * std::pow(2.0, n / 12.0);
}

// Milliseconds as a whole number of samples, no longer than the longest sound.
int samples(double ms) {
    // 200 ms gives 4410 samples, and the ten-minute limit gives 13,230,000, which fits an int.
    return static_cast<int>(
        std::lround(std::clamp(ms, 0.0, SoundSynth::kMaxMs) / 1000.0 * SoundSynth::kRate));
}

}  // namespace

std::vector<std::int16_t> SoundSynth::render(const Entry& e) {
    const std::string synth = e.str("synth", "tone");
    const bool loop = e.has("loop");
    const int total = samples(e.num("ms", 200, 1, kMaxMs));
    const double vol = e.num("vol", 0.5);
    // A one-shot glides from f to f2, while a steady loop sounds both together. Without f2 the
    // pitch stays put.
    const double f = e.num("f", 440), f2 = e.num("f2", f);
    std::vector<double> out(std::size_t(total), 0.0);
    Noise noise;
    // The seed depends on the length of the name, so names of equal length draw the same noise.
    noise.s += std::uint32_t(e.name.size() * 7919);

    if (loop) {
        // Every partial has a whole number of cycles in the loop and starts at phase 0.
        std::vector<std::pair<double, double>> partials;  // cycles per loop, amplitude
        // Rounds a pitch to whole cycles per loop: 442 Hz over 4410 samples is 88.4 cycles, so 88
        // are played, which sounds as 440 Hz. The minimum of 1 keeps a very low pitch from
        // becoming silence.
        auto cycles = [&](double hz) { return std::max(1.0, std::round(hz * total / kRate)); };
        if (synth == "rumble" || synth == "hiss") {
            const double lo = synth == "rumble" ? 40 : 900, hi = synth == "rumble" ? 400 : 5000;
            for (int k = 0; k < 48; ++k) {
                // The noise is mapped from -1..1 to 0..1, so the 48 partials scatter between lo
                // and hi.
                const double hz = lo + (hi - lo) * (noise.next() * 0.5 + 0.5);
                partials.emplace_back(cycles(hz), 1.0 / 48 * (1.5 + noise.next()));
            }
        } else if (synth == "tune") {
            // A looping melody: each note holds whole cycles of its own pitch, so note joins are clean too.
            std::vector<double> notes = e.nums("notes");
            if (notes.empty()) notes = {0};
            // The division drops a remainder, which the last note takes up: 4410 samples and four
            // notes give 1102, 1102, 1102 and 1104.
            const int seg = total / int(notes.size());
            for (std::size_t k = 0; k < notes.size(); ++k) {
                const int n0 = int(k) * seg, n1 = k + 1 == notes.size() ? total : n0 + seg;
                const int len = n1 - n0;
                const double mel = std::round(semis(f, notes[k]) * len / kRate);
                // The bass lies two octaves down and changes on every second note: notes 0, 4, 7,
                // 5 get the bass 0, 0, 7, 7.
                const double bass = std::round(semis(f / 4, notes[k % 2 ? k - 1 : k]) * len / kRate);
                for (int i = 0; i < len; ++i) {
                    const double ph = double(i) / len;
                    const double env = 0.6 + 0.4 * std::sin(kPi * ph);
                    out[std::size_t(n0 + i)] =
                        env * (0.55 * tri(2 * kPi * mel * ph) + 0.35 * std::sin(2 * kPi * bass * ph));
                }
            }
        } else {
            // A steady tone with a vibrato or alarm warble whose rate also divides the loop.
            const double wob = std::max(1.0, std::round(e.num("lfo", 4) * total / kRate));
            const double c1 = cycles(f), c2 = cycles(f2);
            for (int i = 0; i < total; ++i) {
                const double ph = double(i) / total;
                // The alarm swings between full level and silence, other tones only between 1.0
                // and 0.6. The cosine is at its top at both ends of the loop, so the level matches
                // at the join.
                const double am = synth == "alarm" ? (0.5 + 0.5 * std::cos(2 * kPi * wob * ph))
                                                   : (0.8 + 0.2 * std::cos(2 * kPi * wob * ph));
                out[std::size_t(i)] =
                    am * (0.6 * std::sin(2 * kPi * c1 * ph) + 0.3 * std::sin(2 * kPi * c2 * ph));
            }
        }
        for (auto [cyc, amp] : partials)
            for (int i = 0; i < total; ++i) out[std::size_t(i)] += amp * std::sin(2 * kPi * cyc * i / total);
        if (!partials.empty()) {
            // Noise partials are high: a 3 ms dip at the join keeps it on a zero crossing without a click.
            const int edge = int(0.003 * kRate);
            // The gain climbs from 0 at the outermost sample to 0.5 halfway through the edge,
            // mirrored at the end.
            for (int k = 0; k < edge; ++k) {
                const double g = 0.5 - 0.5 * std::cos(kPi * k / edge);
                out[std::size_t(k)] *= g;
                out[std::size_t(total - 1 - k)] *= g;
            }
        }
    } else {
        const int lead = int(kLeadMs / 1000.0 * kRate);
        // The lead counts towards ms: a 200 ms sound has 661 silent samples and 3749 of content.
        const int len = std::max(1, total - lead);
        std::vector<double> notes = e.nums("notes");
        if (notes.empty()) notes = {0};
        // Without a step every note lasts the whole sound.
        const int step = std::max(1, samples(e.num("step", kMaxMs)));
        // The phase is summed up instead of computed from i, so glides and note changes bend the
        // wave without a jump. lp is the noise filter's memory.
        double phase = 0, lp = 0;
        for (int i = 0; i < len; ++i) {
            const double p = double(i) / len;
            // Once the notes run out, the last one is held to the end.
            const int noteIdx = std::min(int(notes.size()) - 1, i / step);
            const double hz = semis(f + (f2 - f) * p, notes[std::size_t(noteIdx)]);
            phase += 2 * kPi * hz / kRate;
            const double attack = std::min(1.0, i / (0.004 * kRate));
            // Pads and tunes hold full level until the last sixth; the others fall from the start,
            // to about a third at the midpoint.
            const double decay =
                synth == "pad" || synth == "tune" ? std::min(1.0, (1 - p) * 6) : std::pow(1 - p, 1.6);
            double v = 0;
            if (synth == "tone")
                v = std::sin(phase);
            else if (synth == "square")
                v = std::sin(phase) >= 0 ? 0.6 : -0.6;
            else if (synth == "tri" || synth == "tune" || synth == "pad")
                v = tri(phase) + (synth == "tune" ? 0.4 * std::sin(phase / 4) : 0);
            else if (synth == "noise") {
                // The pitch sets a one-pole low-pass: 440 Hz gives about 0.125, and from roughly
                // 3500 Hz the noise passes unfiltered.
                const double cut = std::clamp(hz / kRate * 2 * kPi, 0.01, 1.0);
                lp += cut * (noise.next() - lp);
                v = lp * 2.2;
            } else if (synth == "voice") {
                v = (std::sin(phase) + 0.5 * std::sin(phase * 2.01) +
                     0.3 * std::sin(phase * e.num("formant", 3)));
                // A 30 Hz tremolo between 0.2 and 1.0 roughens the voice.
                v *= 0.6 + 0.4 * std::sin(2 * kPi * 30 * i / kRate);
            } else
                throw std::runtime_error("unknown synth '" + synth + "' for " + e.name);
            out[std::size_t(lead + i)] = v * attack * decay;
        }
        // The last samples reach zero, so the end never clicks.
        for (int k = 0; k < std::min(64, len); ++k) out[std::size_t(total - 1 - k)] *= k / 64.0;
    }

    // The tiny start value avoids dividing by zero when the buffer is silent.
    double peak = 1e-9;
    for (double v : out) peak = std::max(peak, std::abs(v));
    std::vector<std::int16_t> pcm(out.size());
    // The loudest sample lands at vol of full scale; the clamp matters once vol exceeds 1.
    for (std::size_t i = 0; i < out.size(); ++i)
        pcm[i] = std::int16_t(std::lround(std::clamp(out[i] / peak * vol, -1.0, 1.0) * 32767));
    return pcm;
}

void SoundSynth::writeWav(const std::vector<std::int16_t>& samples, const std::string& path) {
    std::ofstream o(path, std::ios::binary);
    if (!o) throw std::runtime_error("cannot write " + path);
    // Bytes go out lowest first by shifting, so the file is little-endian on any host.
    auto u32 = [&](std::uint32_t v) {
        for (int k = 0; k < 4; ++k) o.put(char(v >> (8 * k)));
    };
    auto u16 = [&](std::uint16_t v) { o.put(char(v)), o.put(char(v >> 8)); };
    const std::uint32_t data = std::uint32_t(samples.size() * 2);
    // The 36 counts the header bytes after this size field: 4 for WAVE, 24 for the format chunk
    // and 8 for the data chunk's header.
    o.write("RIFF", 4), u32(36 + data), o.write("WAVE", 4);
    o.write("fmt ", 4), u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
    o.write("data", 4), u32(data);
    for (std::int16_t s : samples) u16(std::uint16_t(s));
    if (!o) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
