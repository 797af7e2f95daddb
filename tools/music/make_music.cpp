// Writes the game's music loop as a WAV file (44.1 kHz, mono, 16-bit): a cheerful railway
// tune of 16 bars at 120 beats a minute (32 s), played by a small synthesiser of its own (a
// plucked-string chord shuffle, a round bass, a bell-like melody and a brushed "chuff" on
// every eighth). The output is the loop followed by its first second again, rendered as
// one period of an endless performance (every tail that rings over the loop's end is in
// its start), so a player that jumps from 0.5 s + 32 s back to 0.5 s plays it seamlessly,
// whatever delay a decoder adds at the start. The same output on every run.
//
// Usage: tracklay_make_music OUTPUT.wav
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kBeat = 0.5;  // seconds: 120 beats a minute
constexpr int kBars = 16;
constexpr double kLoop = kBars * 4 * kBeat;  // 32 s
constexpr double kHead = 1.0;                // the loop's first second again, after its end

// A note by name ("C4", "F#5", "Bb3") to its frequency; "-" is a rest (0).
double Frequency(const std::string& name) {
    if (name == "-") {
        return 0.0;
    }
    static const std::array<int, 7> kSemitone{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int semitone = kSemitone[static_cast<std::size_t>(name[0] - 'A')];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    const int octave = name[at] - '0';
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Note {
    const char* pitch;
    double beats;
};

// The melody, bar by bar (four beats each).
const std::vector<std::vector<Note>> kMelody = {
    {{"E5", 1}, {"G5", 1}, {"C6", 1.5}, {"B5", 0.5}},
    {{"A5", 1}, {"E5", 1}, {"A5", 1}, {"G5", 1}},
    {{"F5", 1.5}, {"A5", 0.5}, {"C6", 1}, {"A5", 1}},
    {{"G5", 1}, {"B5", 1}, {"D6", 1.5}, {"-", 0.5}},
    {{"E6", 1}, {"D6", 0.5}, {"C6", 0.5}, {"G5", 1}, {"E5", 1}},
    {{"A5", 1.5}, {"B5", 0.5}, {"C6", 1}, {"A5", 1}},
    {{"F5", 1}, {"A5", 1}, {"G5", 1}, {"B5", 1}},
    {{"C6", 3}, {"-", 1}},
    {{"A5", 1}, {"C6", 1}, {"F6", 1}, {"E6", 0.5}, {"D6", 0.5}},
    {{"D6", 1.5}, {"B5", 0.5}, {"G5", 1}, {"B5", 1}},
    {{"G5", 1}, {"B5", 1}, {"E6", 1.5}, {"D6", 0.5}},
    {{"C6", 1}, {"B5", 0.5}, {"A5", 0.5}, {"E5", 2}},
    {{"F5", 1}, {"A5", 1}, {"C6", 1}, {"D6", 0.5}, {"C6", 0.5}},
    {{"B5", 1}, {"D6", 1}, {"G6", 1.5}, {"F6", 0.5}},
    {{"E6", 1}, {"C6", 1}, {"A5", 1}, {"C6", 1}},
    {{"D6", 1.5}, {"C6", 0.5}, {"B5", 1}, {"G5", 1}},
};

struct Chord {
    const char* root;   // the bass
    const char* fifth;  // the bass's second note
    std::array<const char*, 3> triad;
};

// Two chords a bar (the same one twice when the harmony holds for the bar).
const std::vector<std::array<Chord, 2>> kHarmony = [] {
    const Chord C{"C3", "G2", {"C4", "E4", "G4"}};
    const Chord Am{"A2", "E2", {"A3", "C4", "E4"}};
    const Chord F{"F2", "C3", {"F3", "A3", "C4"}};
    const Chord G{"G2", "D3", {"G3", "B3", "D4"}};
    const Chord Dm{"D3", "A2", {"D4", "F4", "A4"}};
    const Chord Em{"E2", "B2", {"E4", "G4", "B4"}};
    return std::vector<std::array<Chord, 2>>{
        {C, C}, {Am, Am}, {F, F},   {G, G},   {C, C}, {Am, Am}, {Dm, G}, {C, C},
        {F, F}, {G, G},   {Em, Em}, {Am, Am}, {F, F}, {G, G},   {C, Am}, {Dm, G},
    };
}();

// A deterministic noise source.
class Noise {
  public:
    double Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
    }

  private:
    std::uint64_t state_ = 0x7ac1a7;
};

class Track {
  public:
    explicit Track(double seconds)
        : samples_(static_cast<std::size_t>(std::ceil(seconds * kRate)), 0.0) {}

    void Add(double at, const std::vector<double>& sound, double gain) {
        const auto start = static_cast<std::size_t>(std::llround(at * kRate));
        for (std::size_t i = 0; i < sound.size() && start + i < samples_.size(); ++i) {
            samples_[start + i] += sound[i] * gain;
        }
    }
    std::vector<double>& samples() { return samples_; }

  private:
    std::vector<double> samples_;
};

// A plucked string (Karplus-Strong): warm, dying away by `brightness` per period.
std::vector<double> Pluck(double frequency, double seconds, Noise& noise, double brightness) {
    const auto period = static_cast<std::size_t>(std::max(2.0, std::round(kRate / frequency)));
    std::vector<double> ring(period);
    for (double& s : ring) {
        s = noise.Next();
    }
    // Softer attack: smooth the burst a few times.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 1; i < period; ++i) {
            ring[i] = 0.5 * (ring[i] + ring[i - 1]);
        }
    }
    std::vector<double> out(static_cast<std::size_t>(seconds * kRate));
    std::size_t at = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t next = (at + 1) % period;
        const double value = ring[at];
        ring[at] = brightness * 0.5 * (ring[at] + ring[next]);
        out[i] = value;
        at = next;
    }
    // A gentle fade over the last tenth, so no note ends in a click.
    const std::size_t fade = out.size() / 10;
    for (std::size_t i = 0; i < fade; ++i) {
        out[out.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    }
    return out;
}

// A round bass: a sine with a little of its octave, a soft attack and a decay.
std::vector<double> Bass(double frequency, double seconds) {
    std::vector<double> out(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.012);
        const double release = std::min(1.0, (seconds - t) / 0.05);
        const double envelope = attack * release * std::exp(-t * 2.2);
        const double phase = 2.0 * std::numbers::pi * frequency * t;
        out[i] = envelope * (std::sin(phase) + 0.25 * std::sin(2.0 * phase));
    }
    return out;
}

// A bell-like melody voice: two-operator FM with a slow vibrato, bright at the strike.
std::vector<double> Bell(double frequency, double seconds) {
    const double ring = seconds + 0.35;
    std::vector<double> out(static_cast<std::size_t>(ring * kRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.006);
        const double held = t < seconds ? 1.0 : std::exp(-(t - seconds) * 12.0);
        const double envelope = attack * held * (0.55 + 0.45 * std::exp(-t * 5.0));
        const double vibrato =
            1.0 + 0.004 * std::sin(2.0 * std::numbers::pi * 5.0 * t) * std::min(1.0, t / 0.3);
        const double phase = 2.0 * std::numbers::pi * frequency * vibrato * t;
        const double index = 1.6 * std::exp(-t * 7.0) + 0.25;
        out[i] = envelope * std::sin(phase + index * std::sin(2.0 * phase));
    }
    return out;
}

// The brushed "chuff" of the wheels: a short burst of noise, high and soft.
std::vector<double> Chuff(Noise& noise, double seconds) {
    std::vector<double> out(static_cast<std::size_t>(seconds * kRate));
    double low = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double n = noise.Next();
        low += 0.25 * (n - low);  // what passes is the noise above the low part
        out[i] = (n - low) * std::exp(-t * 38.0) * std::min(1.0, t / 0.003);
    }
    return out;
}

// One pass of the whole score, starting at `start` seconds; every pass the same, noise too.
void Perform(Track& track, double start) {
    Noise noise;
    for (int bar = 0; bar < kBars; ++bar) {
        const double barStart = start + bar * 4 * kBeat;
        // Melody.
        double at = barStart;
        for (const Note& note : kMelody[static_cast<std::size_t>(bar)]) {
            const double length = note.beats * kBeat;
            const double f = Frequency(note.pitch);
            if (f > 0.0) {
                track.Add(at, Bell(f, length * 0.9), 0.16);
            }
            at += length;
        }
        // Harmony: bass on beats 1 and 3 (root, then fifth), plucked chords on the off-beats.
        for (int half = 0; half < 2; ++half) {
            const Chord& chord =
                kHarmony[static_cast<std::size_t>(bar)][static_cast<std::size_t>(half)];
            const double halfStart = barStart + half * 2 * kBeat;
            track.Add(halfStart, Bass(Frequency(chord.root), kBeat * 1.4), 0.30);
            track.Add(halfStart + kBeat, Bass(Frequency(chord.fifth), kBeat * 0.9), 0.22);
            for (int offBeat = 0; offBeat < 2; ++offBeat) {
                const double strum = halfStart + (offBeat + 0.5) * kBeat;
                for (std::size_t k = 0; k < chord.triad.size(); ++k) {
                    track.Add(strum + 0.008 * static_cast<double>(k),
                              Pluck(Frequency(chord.triad[k]), kBeat * 0.45, noise, 0.996), 0.055);
                }
            }
        }
        // The wheels: every eighth, the first of each beat a little louder.
        for (int eighth = 0; eighth < 8; ++eighth) {
            const double gain = eighth % 2 == 0 ? 0.05 : 0.028;
            track.Add(barStart + eighth * kBeat / 2.0, Chuff(noise, 0.12), gain);
        }
    }
}

void WriteWav(const std::string& file, const std::vector<std::int16_t>& samples) {
    std::ofstream out(file, std::ios::binary);
    const auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.put(static_cast<char>((v >> (8 * i)) & 0xff));
        }
    };
    const auto put16 = [&out](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(bytes);
    for (const std::int16_t s : samples) {
        put16(static_cast<std::uint16_t>(s));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tracklay_make_music OUTPUT.wav\n";
        return 2;
    }
    // Three passes; the middle one, with the tails of the first ringing into it, is the loop.
    Track track(3 * kLoop + 2.0);
    for (int pass = 0; pass < 3; ++pass) {
        Perform(track, pass * kLoop);
    }
    const auto from = static_cast<std::size_t>(kLoop * kRate);
    const auto count = static_cast<std::size_t>((kLoop + kHead) * kRate);
    std::vector<double> loop(track.samples().begin() + static_cast<std::ptrdiff_t>(from),
                             track.samples().begin() + static_cast<std::ptrdiff_t>(from + count));
    double peak = 0.0;
    for (const double s : loop) {
        peak = std::max(peak, std::abs(s));
    }
    const double gain = peak > 0.0 ? 0.7 / peak : 1.0;  // about -3 dB at the loudest
    std::vector<std::int16_t> samples(loop.size());
    for (std::size_t i = 0; i < loop.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(std::lround(loop[i] * gain * 32767.0));
    }
    WriteWav(argv[1], samples);
    std::cout << argv[1] << ": " << loop.size() << " samples, loop " << kLoop << " s + " << kHead
              << " s\n";
    return 0;
}
