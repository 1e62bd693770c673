/*
 * Awake fetches the audio source and splits off a random stream; each OnEnable then uses both to
 * start a clip, unless play on awake or the manager's sound setting is off. A missing source or
 * manager means silence.
 */
#include "game/audio/AudioSourceControl.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"

ENG_COMPONENT(AudioSourceControl)

void AudioSourceControl::Describe(eng::Fields<AudioSourceControl>& f) {
    f.Field("IsPlayOnAwake", &AudioSourceControl::IsPlayOnAwake);
    f.Field("AudioClipArray", &AudioSourceControl::AudioClipArray);
}

void AudioSourceControl::Awake() {
    _audio = GetComponent<eng::AudioSource>();
    _random = GetScene().PresentationRandom().Split();
}

void AudioSourceControl::OnEnable() {
    if (!IsPlayOnAwake || !_audio) return;
    if (!AudioManager::Instance || !AudioManager::Instance->IsPlaySound()) return;
    // An empty list leaves the source with the clip it already has.
    if (!AudioClipArray.empty()) {
        const int pick = _random.Range(0, static_cast<int>(AudioClipArray.size()));
        _audio->SetClip(AudioClipArray[pick]);
    }
    _audio->Play();
}
