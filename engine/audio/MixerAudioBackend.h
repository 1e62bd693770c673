#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

struct MixerLibrary;

// Plays voices on SDL_mixer channels. Each voice owns a copy of its clip in the device's
// format for as long as it plays; the music loops on a channel like any other voice.
class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 48;  // room for a burst of overlapping hits and the music

    // Opens the device; nullptr (and a log line) when there is none.
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;

    std::string_view Name() const override { return "SDL_mixer"; }
    int Start(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;

private:
    explicit MixerAudioBackend(const MixerLibrary& mix) : _mix(mix) {}
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
        std::vector<std::int16_t> frames;
    };
    // The voice's channel, or -1 once the channel has finished it or moved on to another.
    int ChannelOf(int voice) const;
    void FreeFinished();
    void Free(std::map<int, Voice>::iterator it);

    const MixerLibrary& _mix;
    std::map<int, Voice> _voices;
    int _next = 0;
};

}  // namespace eng
