#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace eng {

namespace {

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Mono float to interleaved 16-bit stereo, the format the device is opened with.
std::vector<std::int16_t> ToDeviceFrames(const AudioClip& clip) {
    std::vector<std::int16_t> frames(clip.samples.size() * 2);
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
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
    // No format changes allowed: SDL converts for the device, so clips need one conversion only.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        spdlog::warn("audio: cannot open the sound device ({}), playing silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    spdlog::info("audio: {} on {} with {} channels", "SDL_mixer", SDL_GetCurrentAudioDriver(), kChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    while (!_voices.empty()) Free(_voices.begin());
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::Start(const AudioClip& clip, float volume, bool loop) {
    FreeFinished();
    Voice voice{-1, nullptr, ToDeviceFrames(clip)};
    if (voice.frames.empty()) return -1;
    voice.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(voice.frames.data()),
                                    static_cast<Uint32>(voice.frames.size() * sizeof(std::int16_t)));
    if (!voice.chunk) return -1;
    Mix_VolumeChunk(voice.chunk, MIX_MAX_VOLUME);
    voice.channel = Mix_PlayChannel(-1, voice.chunk, loop ? -1 : 0);
    if (voice.channel < 0) {
        spdlog::debug("audio: every channel is busy, '{}' is skipped", clip.name);
        Mix_FreeChunk(voice.chunk);
        return -1;
    }
    Mix_Volume(voice.channel, MixerVolume(volume));
    int id = _next++;
    _voices.emplace(id, std::move(voice));
    return id;
}

int MixerAudioBackend::ChannelOf(int voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return -1;
    int ch = it->second.channel;
    return Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk ? ch : -1;
}

void MixerAudioBackend::Stop(int voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
    Free(it);
}

void MixerAudioBackend::SetPaused(int voice, bool paused) {
    if (int ch = ChannelOf(voice); ch >= 0) paused ? Mix_Pause(ch) : Mix_Resume(ch);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

void MixerAudioBackend::FreeFinished() {
    for (auto it = _voices.begin(); it != _voices.end();) {
        auto next = std::next(it);
        if (ChannelOf(it->first) < 0) Free(it);
        it = next;
    }
}

void MixerAudioBackend::Free(std::map<int, Voice>::iterator it) {
    // Freeing a chunk halts any channel still playing it, so its frames are free to go.
    Mix_FreeChunk(it->second.chunk);
    _voices.erase(it);
}

}  // namespace eng
