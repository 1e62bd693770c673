#pragma once
#include "engine/audio/AudioBackend.h"

namespace eng {

// Plays nothing: tests and headless runs. Voices still run their course on the clock.
class NullAudioBackend : public AudioBackend {
public:
    std::string_view Name() const override { return "null"; }
    int Start(const AudioClip&, float, bool) override { return _next++; }
    void Stop(int) override {}
    void SetPaused(int, bool) override {}
    void SetVolume(int, float) override {}

private:
    int _next = 0;
};

}  // namespace eng
