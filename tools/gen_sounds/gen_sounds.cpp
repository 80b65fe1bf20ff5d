// Writes the game's sound files (short tones, chords and filtered noise, all synthesised here) as
// 16-bit mono PCM WAV files into the directory given as the only argument. Deterministic: the
// same build writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2.0 * std::numbers::pi;

using Samples = std::vector<double>;

// A small linear congruential generator: the noise must not change between machines.
class Noise {
public:
    double Next() {
        _state = _state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(_state >> 11) * 0x1.0p-53 * 2.0 - 1.0;
    }

private:
    std::uint64_t _state = 0x5eedULL;
};

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

double Seconds(std::size_t i) { return static_cast<double>(i) / kRate; }

// A decaying tone whose pitch glides from `from` to `to` hertz.
void AddTone(Samples& out, double start, double length, double from, double to, double gain, double decay) {
    double phase = 0;
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = Seconds(i);
        const double frequency = from + (to - from) * (t / length);
        phase += kTau * frequency / kRate;
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::min(1.0, (length - t) / 0.01);
        const double envelope = attack * release * std::exp(-decay * t);
        out[first + i] += gain * envelope * (std::sin(phase) + 0.25 * std::sin(2 * phase));
    }
}

// Noise through a one-pole low-pass filter; `smooth` near 1 gives a deep rumble.
void AddNoise(Samples& out, double gain, double smooth) {
    Noise noise;
    double state = 0;
    for (double& sample : out) {
        state = smooth * state + (1 - smooth) * noise.Next();
        sample += gain * state;
    }
}

// Cross-fades the loop's end into its start so that it repeats without a click.
void MakeLoopable(Samples& out, double seconds) {
    const auto n = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t i = 0; i < n; ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(n);
        out[i] = out[i] * w + out[out.size() - n + i] * (1 - w);
    }
    out.resize(out.size() - n);
}

// Eighth-note arpeggios over a chord progression (MIDI note numbers), 120 beats a minute.
Samples Arpeggios(const std::vector<std::vector<int>>& chords, double gain) {
    constexpr double kEighth = 0.25;
    Samples out = Silence(kEighth * 8 * static_cast<double>(chords.size()));
    double at = 0;
    for (const auto& chord : chords) {
        for (int step = 0; step < 8; ++step) {
            const int note = chord[static_cast<std::size_t>(step) % chord.size()] + (step >= 4 ? 12 : 0);
            const double frequency = 440.0 * std::pow(2.0, (note - 69) / 12.0);
            AddTone(out, at, kEighth * 1.6, frequency, frequency, gain, 5.0);
            at += kEighth;
        }
        const double bass = 440.0 * std::pow(2.0, (chord[0] - 12 - 69) / 12.0);
        AddTone(out, at - kEighth * 8, kEighth * 8, bass, bass, gain * 0.8, 0.6);
    }
    return out;
}

void WriteWav(const std::filesystem::path& file, const Samples& samples) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    for (double s : samples) pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767)));
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);

    std::vector<unsigned char> bytes;
    const auto text = [&bytes](const char* s) { bytes.insert(bytes.end(), s, s + 4); };
    const auto u32 = [&bytes](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    const auto u16 = [&bytes](std::uint32_t v) {
        for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    text("RIFF");
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);          // PCM
    u16(1);          // mono
    u32(kRate);      // samples a second
    u32(kRate * 2);  // bytes a second
    u16(2);          // bytes a frame
    u16(16);         // bits a sample
    text("data");
    u32(dataBytes);
    for (std::int16_t v : pcm) u16(static_cast<std::uint16_t>(v));

    const auto temp = std::filesystem::path(file.string() + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, file);
}

struct Sound {
    const char* Name;
    std::function<Samples()> Make;
};

const std::vector<Sound>& Sounds() {
    static const std::vector<Sound> sounds = {
        {"click",
         [] {
             Samples s = Silence(0.06);
             AddTone(s, 0, 0.06, 1800, 1500, 0.5, 60);
             return s;
         }},
        {"pop",
         [] {
             Samples s = Silence(0.14);
             AddTone(s, 0, 0.14, 420, 900, 0.5, 18);
             return s;
         }},
        {"confirm",
         [] {
             Samples s = Silence(0.3);
             AddTone(s, 0, 0.12, 660, 660, 0.4, 10);
             AddTone(s, 0.1, 0.2, 990, 990, 0.4, 10);
             return s;
         }},
        {"radio_loop",
         [] {
             Samples s = Silence(2.25);
             AddNoise(s, 0.5, 0.6);
             MakeLoopable(s, 0.25);
             return s;
         }},
        {"music_station",
         [] {
             return Arpeggios({{57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 67}, {52, 55, 59, 64}}, 0.18);
         }},
        {"music_city",
         [] {
             return Arpeggios({{50, 53, 57, 60}, {46, 50, 53, 57}, {48, 52, 55, 60}, {45, 49, 52, 57}}, 0.18);
         }},
        {"ambience_city",
         [] {
             Samples s = Silence(4.5);
             AddNoise(s, 1.2, 0.97);
             MakeLoopable(s, 0.5);
             return s;
         }},
    };
    return sounds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_sounds <output directory>\n");
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        for (const Sound& sound : Sounds()) WriteWav(dir / (std::string(sound.Name) + ".wav"), sound.Make());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gen_sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
