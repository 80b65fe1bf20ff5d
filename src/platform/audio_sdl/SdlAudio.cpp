/*
 * Plays clips through one mixer device that a MixerSession opens and closes. The backend, clips
 * and sources each hold a share of the session, so chunks are freed and channels released while
 * the mixer is still open. A source keeps one channel for its whole life, and both Play and
 * PlayOneShot go through Start, which halts that channel before giving it the next chunk. Failures
 * to open the device or load a file surface as AudioError with the library's message.
 */
#include "platform/audio_sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#ifdef PRECINCT_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <cmath>
#include <string>
#include <vector>

namespace precinct::platform {

namespace {

#ifdef PRECINCT_HAVE_ALSA
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// While SDL probes for a device, the ALSA library writes every failed step to stderr on its own (ten
// lines without a sound card); SDL's error text already says what failed, so those lines are dropped
// until the device is open or refused.
class QuietDeviceProbe {
public:
#ifdef PRECINCT_HAVE_ALSA
    QuietDeviceProbe() { snd_lib_error_set_handler(&IgnoreAlsaError); }
    // A null handler puts ALSA's default one back; this also runs when the session's constructor
    // throws.
    ~QuietDeviceProbe() { snd_lib_error_set_handler(nullptr); }
#else
    QuietDeviceProbe() = default;
#endif
    QuietDeviceProbe(const QuietDeviceProbe&) = delete;
    QuietDeviceProbe& operator=(const QuietDeviceProbe&) = delete;
};

// The open device and its channel bookkeeping, shared by the backend, its clips and its sources.
class MixerSession {
public:
    // The destructor does not run when this constructor throws, so a later failure has to undo the
    // earlier steps by hand.
    explicit MixerSession(const SdlAudioSettings& settings) {
        QuietDeviceProbe quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            throw AudioError(std::string("cannot start SDL audio: ") + SDL_GetError());
        if (Mix_OpenAudio(settings.Frequency, MIX_DEFAULT_FORMAT, settings.Channels, settings.ChunkSize) != 0) {
            // Copied before SDL_QuitSubSystem, which could change the stored error text.
            std::string error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            throw AudioError("cannot open the audio device: " + error);
        }
        // The mixer opens with channels of its own; dropping them makes its count agree with
        // _count at 0.
        Mix_AllocateChannels(0);
        int channels = 0;
        Uint16 format = 0;
        // The device may not run exactly as requested, and loaded chunks are converted to what it
        // really uses, so lengths are computed from that. 44100 Hz, 2 channels and 16 bits give
        // 176400 bytes per second.
        Mix_QuerySpec(&_frequency, &format, &channels);
        _bytesPerSecond = static_cast<double>(_frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    }
    // Shuts down in the reverse order of opening, once nothing plays.
    ~MixerSession() {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    MixerSession(const MixerSession&) = delete;
    MixerSession& operator=(const MixerSession&) = delete;

    // Reuses a returned channel before growing the mixer, so it holds as many channels as were
    // ever in use at once.
    int AcquireChannel() {
        int channel;
        if (!_free.empty()) {
            channel = _free.back();
            _free.pop_back();
        } else {
            channel = _count++;
            Mix_AllocateChannels(_count);
        }
        // A reused channel still has the volume its last source set, while a new source starts at
        // 1.
        Mix_Volume(channel, MIX_MAX_VOLUME);
        return channel;
    }
    void ReleaseChannel(int channel) {
        Mix_HaltChannel(channel);
        _free.push_back(channel);
    }
    double BytesPerSecond() const { return _bytesPerSecond; }

private:
    int _frequency = 0;
    double _bytesPerSecond = 1;
    int _count = 0;
    std::vector<int> _free;
};

class SdlClip final : public IAudioClip {
public:
    SdlClip(std::shared_ptr<MixerSession> session, Mix_Chunk* chunk, std::string name)
        : _session(std::move(session)), _chunk(chunk), _name(std::move(name)) {}
    ~SdlClip() override { Mix_FreeChunk(_chunk); }
    SdlClip(const SdlClip&) = delete;
    SdlClip& operator=(const SdlClip&) = delete;

    const std::string& Name() const override { return _name; }
    // alen counts bytes in the device's format: 352800 bytes at 176400 per second last 2 s.
    double LengthSeconds() const override { return static_cast<double>(_chunk->alen) / _session->BytesPerSecond(); }
    Mix_Chunk* Chunk() const { return _chunk; }

private:
    std::shared_ptr<MixerSession> _session;
    Mix_Chunk* _chunk;
    std::string _name;
};

// The clip must not be null. One from another backend has no Mix_Chunk to play and is refused.
Mix_Chunk* ChunkOf(const AudioClipPtr& clip) {
    const auto* own = dynamic_cast<const SdlClip*>(clip.get());
    if (!own) throw AudioError("clip " + clip->Name() + " was not loaded by the SDL audio backend");
    return own->Chunk();
}

class SdlSource final : public IAudioSource {
public:
    explicit SdlSource(std::shared_ptr<MixerSession> session)
        : _session(std::move(session)), _channel(_session->AcquireChannel()) {}
    // The channel is halted before the members are destroyed, so _onChannel drops its chunk only
    // after the mixer has stopped reading it.
    ~SdlSource() override { _session->ReleaseChannel(_channel); }
    SdlSource(const SdlSource&) = delete;
    SdlSource& operator=(const SdlSource&) = delete;

    void SetClip(AudioClipPtr clip) override { _clip = std::move(clip); }
    const AudioClipPtr& Clip() const override { return _clip; }
    void SetLoop(bool loop) override { _loop = loop; }
    bool Loop() const override { return _loop; }
    void SetVolume(float volume) override {
        _volume = ClampSourceVolume(volume);
        // MIX_MAX_VOLUME is 128, so a volume of 0.5 becomes 64.
        Mix_Volume(_channel, static_cast<int>(std::lround(_volume * MIX_MAX_VOLUME)));
    }
    float Volume() const override { return _volume; }

    void Play() override {
        if (!_clip) return;
        // The mixer takes -1 as repeat until halted and 0 as play once.
        Start(_clip, _loop ? -1 : 0);
    }
    // The channel holds one chunk: a one-shot replaces whatever the source played.
    void PlayOneShot(AudioClipPtr clip) override {
        if (!clip) return;
        Start(std::move(clip), 0);
    }
    void Stop() override {
        Mix_HaltChannel(_channel);
        _onChannel.reset();
    }
    bool IsPlaying() const override { return Mix_Playing(_channel) != 0; }

private:
    void Start(AudioClipPtr clip, int loops) {
        // Looked up first: a foreign clip throws here and leaves the current sound playing.
        Mix_Chunk* chunk = ChunkOf(clip);
        // Halting first lets the previous chunk go only after the mixer no longer reads it.
        Mix_HaltChannel(_channel);
        _onChannel = std::move(clip);
        Mix_PlayChannel(_channel, chunk, loops);
    }

    std::shared_ptr<MixerSession> _session;
    int _channel;
    AudioClipPtr _clip;
    AudioClipPtr _onChannel;  // kept alive while the mixer may read it
    bool _loop = false;
    float _volume = 1.0f;
};

class SdlAudioBackend final : public IAudioBackend {
public:
    explicit SdlAudioBackend(const SdlAudioSettings& settings) : _session(std::make_shared<MixerSession>(settings)) {}

    AudioClipPtr LoadClip(const std::filesystem::path& file) override {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) throw AudioError("cannot load sound file " + file.string() + ": " + Mix_GetError());
        return std::make_shared<SdlClip>(_session, chunk, file.stem().string());
    }
    std::unique_ptr<IAudioSource> CreateSource() override { return std::make_unique<SdlSource>(_session); }

private:
    std::shared_ptr<MixerSession> _session;
};

}  // namespace

std::unique_ptr<IAudioBackend> CreateSdlAudioBackend(const SdlAudioSettings& settings) {
    return std::make_unique<SdlAudioBackend>(settings);
}

}  // namespace precinct::platform
