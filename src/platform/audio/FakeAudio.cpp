/*
 * Simulates playback by arithmetic on the backend's clock: starting a clip records the time, and
 * IsPlaying compares the elapsed time with the clip's length when asked. Sources join the
 * backend's list on construction and leave it on destruction, so it holds no dangling pointers.
 */
#include "platform/audio/FakeAudio.h"

#include <algorithm>
#include <chrono>

#include "platform/audio/Wav.h"

namespace precinct::platform {

FakeAudioSource::FakeAudioSource(FakeAudioBackend& backend, int index) : _backend(backend), _index(index) {
    _backend._sources.push_back(this);
}

FakeAudioSource::~FakeAudioSource() { std::erase(_backend._sources, this); }

// A voice ends exactly at its length: a 2 s clip started at 10 s is audible at 11.9 s but not at
// 12 s.
bool FakeAudioSource::Audible(const Voice& voice, bool loop) const {
    if (!voice.Clip) return false;
    if (loop) return voice.Clip->LengthSeconds() > 0;
    const std::chrono::duration<double> elapsed = _backend.Now() - voice.Start;
    return elapsed.count() < voice.Clip->LengthSeconds();
}

void FakeAudioSource::Play() {
    if (!_clip) return;
    _main = {_clip, _backend.Now()};
    // Copied here so that a later SetLoop leaves the running clip as it is.
    _mainLoops = _loop;
    _mainOn = true;
    ++_playCount;
    _tracks.push_back(_clip->Name());
}

void FakeAudioSource::PlayOneShot(AudioClipPtr clip) {
    if (!clip) return;
    _oneShots.push_back(clip->Name());
    _shots.push_back({std::move(clip), _backend.Now()});
}

// The play count and both name histories survive a stop.
void FakeAudioSource::Stop() {
    _mainOn = false;
    _main = {};
    _shots.clear();
}

bool FakeAudioSource::IsPlaying() const {
    if (_mainOn && Audible(_main, _mainLoops)) return true;
    return std::any_of(_shots.begin(), _shots.end(), [this](const Voice& v) { return Audible(v, false); });
}

FakeAudioBackend::~FakeAudioBackend() = default;

AudioClipPtr FakeAudioBackend::LoadClip(const std::filesystem::path& file) {
    return MakeClip(file.stem().string(), ReadWavLengthSeconds(file));
}

std::unique_ptr<IAudioSource> FakeAudioBackend::CreateSource() {
    return std::make_unique<FakeAudioSource>(*this, _created++);
}

AudioClipPtr FakeAudioBackend::MakeClip(std::string name, double lengthSeconds) {
    return std::make_shared<FakeAudioClip>(std::move(name), lengthSeconds);
}

}  // namespace precinct::platform
