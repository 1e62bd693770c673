#pragma once
#include <cstdint>

struct Mix_Chunk;

namespace eng {

// SDL_mixer's functions, loaded when a run first plays sound rather than linked: the library
// and the many codec libraries it brings cost every start of a run a few milliseconds, and
// headless and offscreen runs, tests among them, never play anything.
struct MixerLibrary {
    int (*OpenAudioDevice)(int frequency, std::uint16_t format, int channels, int chunksize, const char* device,
                           int allowedChanges);
    int (*AllocateChannels)(int channels);
    void (*CloseAudio)();
    int (*HaltChannel)(int channel);
    Mix_Chunk* (*QuickLoad_RAW)(std::uint8_t* memory, std::uint32_t length);
    int (*VolumeChunk)(Mix_Chunk* chunk, int volume);
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
    void (*FreeChunk)(Mix_Chunk* chunk);
    int (*Volume)(int channel, int volume);
    int (*Playing)(int channel);
    Mix_Chunk* (*GetChunk)(int channel);
    void (*Pause)(int channel);
    void (*Resume)(int channel);

    // Loaded once; null (and a log line) when the library or one of its functions is missing.
    static const MixerLibrary* Get();
};

}  // namespace eng
