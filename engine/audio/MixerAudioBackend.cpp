/*
 * Turns clips into SDL_mixer channels and keeps a table of voices keyed by ids from a counter.
 * Start converts the clip, wraps the samples in a chunk, plays it on a free channel and records
 * the voice; Stop, SetPaused and SetVolume find the channel again through ChannelOf. A finished
 * voice keeps its memory until a later Start sweeps it out with FreeFinished. The destructor halts
 * and frees the voices before it closes the device.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"

namespace eng {

namespace {

// Clamped first, so an out-of-range volume cannot leave the mixer's 0 to 128 scale; 0.5 gives 64.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Mono float to interleaved 16-bit stereo, the format the device is opened with.
std::vector<std::int16_t> ToDeviceFrames(const AudioClip& clip) {
    std::vector<std::int16_t> frames(clip.samples.size() * 2);
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        // Without the clamp, a sample beyond full scale would not fit 16 bits and could wrap into
        // a loud click.
        auto s = static_cast<std::int16_t>(std::lround(std::clamp(clip.samples[i], -1.0f, 1.0f) * 32767));
        frames[2 * i] = frames[2 * i + 1] = s;
    }
    return frames;
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("audio: no sound device ({}), playing silently", SDL_GetError());
        return nullptr;
    }
    const MixerLibrary* mix = MixerLibrary::Get();
    if (!mix) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // No format changes allowed: SDL converts for the device, so clips need one conversion only.
    if (mix->OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        spdlog::warn("audio: cannot open the sound device ({}), playing silently", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->AllocateChannels(kChannels);
    spdlog::info("audio: {} on {} with {} channels", "SDL_mixer", SDL_GetCurrentAudioDriver(), kChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(*mix));
}

MixerAudioBackend::~MixerAudioBackend() {
    _mix.HaltChannel(-1);
    while (!_voices.empty()) Free(_voices.begin());
    _mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::Start(const AudioClip& clip, float volume, bool loop) {
    FreeFinished();
    Voice voice{-1, nullptr, ToDeviceFrames(clip)};
    if (voice.frames.empty()) return -1;
    voice.chunk = _mix.QuickLoad_RAW(reinterpret_cast<Uint8*>(voice.frames.data()),
                                     static_cast<Uint32>(voice.frames.size() * sizeof(std::int16_t)));
    if (!voice.chunk) return -1;
    _mix.VolumeChunk(voice.chunk, MIX_MAX_VOLUME);
    // Channel -1 takes the first free one, loops -1 repeats without end, and ticks -1 sets no time
    // limit.
    voice.channel = _mix.PlayChannelTimed(-1, voice.chunk, loop ? -1 : 0, -1);
    if (voice.channel < 0) {
        spdlog::debug("audio: every channel is busy, '{}' is skipped", clip.name);
        _mix.FreeChunk(voice.chunk);
        return -1;
    }
    // A channel keeps the volume of its previous voice, so it is set for each new one, once the
    // channel is known.
    _mix.Volume(voice.channel, MixerVolume(volume));
    int id = _next++;
    // The chunk points into the frames rather than copying them; moving the vector keeps its
    // storage, so that pointer stays good.
    _voices.emplace(id, std::move(voice));
    return id;
}

int MixerAudioBackend::ChannelOf(int voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return -1;
    int ch = it->second.channel;
    // Playing alone is not enough, as the channel may have been given to a newer voice; the chunk
    // tells them apart. A paused channel still counts as playing.
    return _mix.Playing(ch) && _mix.GetChunk(ch) == it->second.chunk ? ch : -1;
}

void MixerAudioBackend::Stop(int voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    if (int ch = ChannelOf(voice); ch >= 0) _mix.HaltChannel(ch);
    Free(it);
}

void MixerAudioBackend::SetPaused(int voice, bool paused) {
    if (int ch = ChannelOf(voice); ch >= 0) paused ? _mix.Pause(ch) : _mix.Resume(ch);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0) _mix.Volume(ch, MixerVolume(volume));
}

void MixerAudioBackend::FreeFinished() {
    for (auto it = _voices.begin(); it != _voices.end();) {
        // Free erases the entry and invalidates its iterator, so the next one is taken first.
        auto next = std::next(it);
        if (ChannelOf(it->first) < 0) Free(it);
        it = next;
    }
}

void MixerAudioBackend::Free(std::map<int, Voice>::iterator it) {
    // Freeing a chunk halts any channel still playing it, so its frames are free to go.
    _mix.FreeChunk(it->second.chunk);
    _voices.erase(it);
}

}  // namespace eng
