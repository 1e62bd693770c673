#pragma once
#include <string_view>

namespace eng {

struct AudioClip;

// What makes sound out of playing voices. The audio system keeps each voice's time on the
// clock; a backend only starts, pauses, stops and sets the loudness of what it plays.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;
    // A handle for the new voice, or -1 when it cannot be played (the voice then runs silently).
    virtual int Start(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

}  // namespace eng
