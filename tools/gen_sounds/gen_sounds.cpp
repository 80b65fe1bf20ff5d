// Writes the game's sound files (short tones, chords, little tunes with a bass line and filtered
// noise, all synthesised here) as 16-bit mono PCM WAV files at a low sample rate into the directory
// given as the only argument. Deterministic: the same build writes the same bytes.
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

// Low enough to keep the loops small; the highest notes stay far below half of it.
constexpr int kRate = 16000;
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

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A softer voice for melodies: a triangle-like tone with a gentle attack.
void AddSoftTone(Samples& out, double start, double length, double frequency, double gain) {
    double phase = 0;
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = Seconds(i);
        phase += kTau * frequency / kRate;
        const double attack = std::min(1.0, t / 0.02);
        const double release = std::min(1.0, (length - t) / 0.05);
        const double wave = std::sin(phase) - std::sin(3 * phase) / 9.0 + std::sin(5 * phase) / 25.0;
        out[first + i] += gain * attack * release * std::exp(-1.5 * t) * wave;
    }
}

// A loop of a few bars: one chord a bar (played as a soft pad of its notes), a bass note on every
// beat and a melody of (note, eighths) steps, a note of -1 resting. The melody must fill the bars.
struct Tune {
    double Bpm;
    std::vector<std::vector<int>> Chords;
    std::vector<std::pair<int, int>> Melody;
    double PadGain = 0.06, BassGain = 0.22, MelodyGain = 0.16;
};

Samples Play(const Tune& tune) {
    const double beat = 60.0 / tune.Bpm;
    Samples out = Silence(beat * 4 * static_cast<double>(tune.Chords.size()));
    for (std::size_t bar = 0; bar < tune.Chords.size(); ++bar) {
        const double at = beat * 4 * static_cast<double>(bar);
        for (int note : tune.Chords[bar]) AddSoftTone(out, at, beat * 4, Midi(note), tune.PadGain);
        const int root = tune.Chords[bar][0] - 24;
        for (int b = 0; b < 4; ++b) {
            const int note = b == 2 ? root + 7 : root;  // root, root, fifth, root
            AddTone(out, at + beat * b, beat * 0.9, Midi(note), Midi(note), tune.BassGain, 4.0);
        }
    }
    double at = 0;
    for (const auto& [note, eighths] : tune.Melody) {
        const double length = beat / 2 * eighths;
        if (note >= 0) AddSoftTone(out, at, length * 0.95, Midi(note), tune.MelodyGain);
        at += length;
    }
    return out;
}

// A rising or falling run of short notes (MIDI numbers) for the event sounds.
Samples Notes(const std::vector<int>& notes, double step, double gain) {
    Samples s = Silence(step * static_cast<double>(notes.size()) + 0.15);
    for (std::size_t i = 0; i < notes.size(); ++i)
        AddTone(s, step * static_cast<double>(i), step + 0.12, Midi(notes[i]), Midi(notes[i]), gain, 12);
    return s;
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
        // The station: a calm tune in A minor, four bars of two seconds.
        {"music_station",
         [] {
             return Play({120,
                          {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}},
                          {{72, 2},
                           {71, 1},
                           {72, 1},
                           {76, 4},
                           {72, 2},
                           {69, 2},
                           {72, 4},
                           {71, 2},
                           {67, 2},
                           {71, 2},
                           {74, 2},
                           {71, 3},
                           {-1, 1},
                           {68, 4}}});
         }},
        // The patrol day: quicker, in D minor, over the city's arpeggios.
        {"music_city",
         [] {
             Samples s = Arpeggios({{50, 53, 57, 60}, {46, 50, 53, 57}, {48, 52, 55, 60}, {45, 49, 52, 57}}, 0.1);
             const Samples tune = Play(
                 {120,
                  {{50, 53, 57}, {46, 50, 53}, {48, 52, 55}, {45, 49, 52}},
                  {{74, 1}, {77, 1}, {81, 2}, {79, 1}, {77, 1}, {74, 2}, {74, 1}, {77, 1}, {79, 2}, {77, 2}, {76, 2},
                   {72, 1}, {76, 1}, {79, 2}, {76, 1}, {72, 1}, {76, 2}, {73, 2}, {76, 2}, {81, 3}, {-1, 1}},
                  0.03,
                  0.2,
                  0.14});
             for (std::size_t i = 0; i < s.size() && i < tune.size(); ++i) s[i] += tune[i];
             return s;
         }},
        // Loading and the first screen: a slow, hopeful tune in C.
        {"music_main",
         [] {
             return Play({84,
                          {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
                          {{76, 3},
                           {74, 1},
                           {72, 4},
                           {72, 2},
                           {74, 2},
                           {76, 4},
                           {77, 3},
                           {76, 1},
                           {74, 4},
                           {71, 2},
                           {74, 2},
                           {79, 4}}});
         }},
        // The result of a day: a short bright fanfare-like loop in F.
        {"music_result",
         [] {
             return Play({108,
                          {{53, 57, 60}, {58, 62, 65}, {60, 64, 67}, {53, 57, 60}},
                          {{72, 2},
                           {77, 2},
                           {81, 4},
                           {82, 2},
                           {81, 2},
                           {79, 4},
                           {79, 2},
                           {76, 2},
                           {72, 2},
                           {76, 2},
                           {77, 6},
                           {-1, 2}}});
         }},
        {"ambience_city",
         [] {
             Samples s = Silence(4.5);
             AddNoise(s, 1.2, 0.97);
             // A car passing by and a distant horn over the rumble.
             AddTone(s, 1.0, 1.6, 90, 70, 0.12, 1.2);
             AddTone(s, 3.0, 0.35, 415, 415, 0.05, 2.0);
             MakeLoopable(s, 0.5);
             return s;
         }},
        // Rain: brighter noise with a patter of small drops.
        {"ambience_rain",
         [] {
             Samples s = Silence(3.5);
             AddNoise(s, 0.7, 0.55);
             Noise drops;
             for (int i = 0; i < 40; ++i) {
                 const double at = (drops.Next() + 1) / 2 * 3.2;
                 const double pitch = 2400 + drops.Next() * 600;
                 AddTone(s, at, 0.03, pitch, pitch * 0.7, 0.06, 80);
             }
             MakeLoopable(s, 0.4);
             return s;
         }},
        // Event sounds: short runs of notes that say what happened.
        {"call_appear",
         [] {
             return Notes({79, 84, 79, 84}, 0.09, 0.35);
         }},
        {"window_open",
         [] {
             return Notes({67, 74}, 0.05, 0.3);
         }},
        {"window_close",
         [] {
             return Notes({74, 67}, 0.05, 0.3);
         }},
        {"officer_sent",
         [] {
             return Notes({62, 66, 69, 74}, 0.06, 0.32);
         }},
        {"call_success",
         [] {
             return Notes({72, 76, 79, 84}, 0.08, 0.34);
         }},
        {"call_failure",
         [] {
             return Notes({67, 63, 60}, 0.14, 0.34);
         }},
        {"day_end",
         [] {
             return Notes({60, 64, 67, 72, 67, 72}, 0.12, 0.32);
         }},
        {"reward",
         [] {
             Samples s = Notes({84, 88, 91}, 0.05, 0.3);
             AddTone(s, 0.15, 0.2, Midi(96), Midi(96), 0.2, 14);
             return s;
         }},
        {"build_done",
         [] {
             Samples s = Silence(0.5);
             AddNoise(s, 0.05, 0.3);
             for (int i = 0; i < 3; ++i) AddTone(s, 0.08 * i, 0.08, 180, 120, 0.45, 30);  // hammer knocks
             AddTone(s, 0.26, 0.22, Midi(79), Midi(79), 0.3, 10);
             return s;
         }},
        {"hire",
         [] {
             return Notes({69, 73, 76}, 0.07, 0.32);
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
