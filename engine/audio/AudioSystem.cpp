/*
 * Keeps the list of sources that are playing or fading and advances them once per run. Sources add
 * themselves through Track, and Run drops them when neither state holds any more. The sound itself
 * goes to one backend, which can be swapped while voices are active.
 */
#include "engine/audio/AudioSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace eng {

AudioSystem::AudioSystem(Scene& scene) : _scene(scene), _backend(std::make_unique<NullAudioBackend>()) {
    scene.AddSystem(this, Phase::Tween);
}

AudioSystem::~AudioSystem() {
    for (auto& ref : _playing)
        if (AudioSource* s = ref.Get()) s->_voice = -1;
    _scene.RemoveSystem(this);
}

bool AudioSystem::OpenDevice() {
    auto mixer = MixerAudioBackend::Open();
    if (!mixer) return false;
    Replace(std::move(mixer));
    return true;
}

void AudioSystem::UseNullBackend() { Replace(std::make_unique<NullAudioBackend>()); }

void AudioSystem::Replace(std::unique_ptr<AudioBackend> backend) {
    for (auto& ref : _playing) {
        AudioSource* s = ref.Get();
        if (!s || !s->_playing) continue;
        // Voice handles belong to the backend that gave them out, so the voice is stopped on the
        // old one and gets a new handle, with its volume, loop and pause state passed on.
        _backend->Stop(s->_voice);
        s->_voice = backend->Start(*s->_clip, s->_volume, s->_loop);
        if (s->_paused) backend->SetPaused(s->_voice, true);
    }
    _backend = std::move(backend);
}

int AudioSystem::PlayingCount() const {
    return static_cast<int>(std::count_if(_playing.begin(), _playing.end(), [](const Ref<AudioSource>& r) {
        return r && r->IsPlaying();
    }));
}

void AudioSystem::Run(Phase, float deltaTime) {
    const Clock& clock = _scene.GetClock();
    auto snapshot = _playing;  // a fade's callback may start or stop sources
    for (auto& ref : snapshot)
        if (AudioSource* s = ref.Get()) s->Advance(clock.UnscaledDeltaTime(), deltaTime, clock.FrameCount());
    // Pruned after the pass, so sources restarted by a callback stay. A paused source still counts
    // as playing here.
    std::erase_if(_playing, [](const Ref<AudioSource>& r) { return !r || !(r->_playing || r->IsFading()); });
}

void AudioSystem::Track(AudioSource& source) {
    // A source may both play and fade; listing it once keeps its time from advancing twice per
    // frame.
    for (auto& ref : _playing)
        if (ref.Get() == &source) return;
    _playing.emplace_back(&source);
}

void AudioSystem::Untrack(AudioSource& source) {
    std::erase_if(_playing, [&](const Ref<AudioSource>& r) { return !r || r.Get() == &source; });
}

}  // namespace eng
