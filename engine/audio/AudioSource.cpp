/*
 * Holds the playback state of one sound source and drives a backend voice from it. Play starts a
 * voice, or marks the source as waiting when the clip has no samples yet, and registers with the
 * audio system, which then calls Advance on its frames. Advance runs the fade, starts a waiting
 * voice once its clip is ready, and keeps the playback time itself instead of asking the backend.
 * Fades go through SetVolume, so the stored volume and the voice change together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

// The voice of a source played before its clip had samples: it starts once they come.
constexpr int kWaitingVoice = -2;

}  // namespace

ENG_COMPONENT(AudioSource)

void AudioSource::Describe(Fields<AudioSource>& f) {
    f.Property("Clip", &AudioSource::SetClip);
    f.Property("Volume", &AudioSource::SetVolume);
    f.Property("Loop", &AudioSource::SetLoop);
    f.Property("PlayOnAwake", &AudioSource::SetPlayOnAwake);
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip == _clip) return;
    // Stopped before the pointer changes, so the old clip's voice does not carry on under the new
    // clip.
    Stop();
    _clip = clip;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_playing)
        if (auto* system = GetScene().Find<AudioSystem>()) system->Backend().SetVolume(_voice, _volume);
}

void AudioSource::Play() {
    if (!_clip || !IsActiveAndEnabled() || IsDestroyed()) return;
    AudioSystem& system = GetScene().Get<AudioSystem>();
    // A restart gives up the old voice first, since the handle is about to be overwritten.
    if (_playing) system.Backend().Stop(_voice);
    if (_clip->ready) {
        _voice = system.Backend().Start(*_clip, _volume, _loop);
    } else {
        _voice = kWaitingVoice;
        if (auto* library = GetScene().Find<AudioLibrary>()) library->Await(*_clip);
    }
    _playing = true;
    _paused = false;
    _time = 0;
    // Remembered so that Advance adds no time in the frame that called Play.
    _startFrame = GetScene().GetClock().FrameCount();
    system.Track(*this);
}

// Ends the voice but leaves the time where it was. Stop also resets the time to 0, while a clip
// that runs out keeps its last value.
void AudioSource::Halt() {
    if (auto* system = GetScene().Find<AudioSystem>()) system->Backend().Stop(_voice);
    _voice = -1;
    _playing = false;
    _paused = false;
}

void AudioSource::Stop() {
    if (!_playing) return;
    Halt();
    _time = 0;
}

void AudioSource::Pause() {
    if (!_playing || _paused) return;
    _paused = true;
    if (auto* system = GetScene().Find<AudioSystem>()) system->Backend().SetPaused(_voice, true);
}

void AudioSource::UnPause() {
    if (!_playing || !_paused) return;
    _paused = false;
    if (auto* system = GetScene().Find<AudioSystem>()) system->Backend().SetPaused(_voice, false);
}

void AudioSource::FadeTo(float target, float seconds, std::function<void()> done) {
    _fadeFrom = _volume;
    _fadeTo = std::clamp(target, 0.0f, 1.0f);
    _fadeElapsed = 0;
    _fadeDone = std::move(done);
    if (seconds <= 0) {
        _fadeSeconds = 0;
        SetVolume(_fadeTo);
        // Without a duration the callback runs before FadeTo returns. It is moved to a local
        // first, so a callback that starts another fade does not replace the function being run.
        if (auto finished = std::move(_fadeDone)) finished();
        return;
    }
    _fadeSeconds = seconds;
    GetScene().Get<AudioSystem>().Track(*this);
}

void AudioSource::StopFade() {
    _fadeSeconds = 0;
    _fadeDone = nullptr;
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    StopFade();
    if (auto* system = GetScene().Find<AudioSystem>()) system->Untrack(*this);
}

void AudioSource::AdvanceFade(float scaledDelta) {
    if (_fadeSeconds <= 0) return;
    _fadeElapsed += scaledDelta;
    float t = std::min(1.0f, _fadeElapsed / _fadeSeconds);
    // Interpolates from the volume at the start of the fade: from 1 to 0 over 2 seconds, 0.5
    // seconds in gives t = 0.25 and volume 0.75.
    SetVolume(_fadeFrom + (_fadeTo - _fadeFrom) * t);
    if (t < 1) return;
    // Cleared before the callback, so a new fade begun there is kept.
    _fadeSeconds = 0;
    if (auto finished = std::move(_fadeDone)) finished();
}

void AudioSource::Advance(float unscaledDelta, float scaledDelta, std::uint64_t frame) {
    AdvanceFade(scaledDelta);
    if (_playing && _voice == kWaitingVoice) {
        if (!_clip->ready) return;  // the time stays at the start until there is something to hear
        // The start frame stays that of Play(): a fixed-step run, whose frames wait for the
        // clip, keeps the same time as one where the clip was ready at once.
        AudioBackend& backend = GetScene().Get<AudioSystem>().Backend();
        _voice = backend.Start(*_clip, _volume, _loop);
        // A pause made while waiting is applied now that there is a real voice.
        if (_paused) backend.SetPaused(_voice, true);
    }
    // The frame that started a voice has not heard any of it yet.
    if (_playing && !_paused && frame != _startFrame) {
        _time += unscaledDelta;
        float length = _clip->Duration();
        if (_time >= length) {
            // A loop keeps the overshoot: 4.5 seconds into a 2 second clip becomes 0.5. The length
            // test keeps fmod from dividing by zero; an empty clip simply ends.
            if (_loop && length > 0)
                _time = std::fmod(_time, length);
            else
                Halt();
        }
    }
}

}  // namespace eng
