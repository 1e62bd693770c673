#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {

struct AudioClip;
class AudioSystem;

// Plays one clip at a time, once or looping, with a volume that can fade. Playing stops when
// the object is deactivated or destroyed.
class AudioSource : public Component {
public:
    const AudioClip* Clip() const { return _clip; }
    void SetClip(const AudioClip* clip);  // stops what was playing
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }

    // From the start; restarts a clip that is still playing. Ignored while the object is inactive.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _playing && _paused; }
    // Seconds into the clip (wraps for a loop).
    float PlaybackTime() const { return _time; }

    // Moves the volume to `target` over `seconds` of scaled time; replaces a running fade.
    void FadeTo(float target, float seconds, std::function<void()> done = {});
    void StopFade();
    bool IsFading() const { return _fadeSeconds > 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Fields<AudioSource>& f);

private:
    friend class AudioSystem;
    // Advanced by the audio system each frame while playing or fading.
    void Advance(float unscaledDelta, float scaledDelta, std::uint64_t frame);
    void AdvanceFade(float scaledDelta);
    void Halt();

    const AudioClip* _clip = nullptr;
    float _volume = 1;
    bool _loop = false;
    bool _playOnAwake = false;
    bool _playing = false;
    bool _paused = false;
    float _time = 0;
    int _voice = -1;
    std::uint64_t _startFrame = 0;
    AudioSystem* _system = nullptr;

    float _fadeFrom = 0, _fadeTo = 0, _fadeSeconds = 0, _fadeElapsed = 0;
    std::function<void()> _fadeDone;
};

}  // namespace eng
