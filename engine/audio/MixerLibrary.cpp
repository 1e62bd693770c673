/*
 * Opens the SDL_mixer shared library at run time and fills one static table of function pointers
 * from it. Get runs Load on its first call and hands out the same result afterwards, null
 * included, so a failed load is not tried again.
 */
#include "engine/audio/MixerLibrary.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace eng {
namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

// F is deduced from the table's member, so the looked-up address is cast to that member's own
// signature.
template <class F>
bool Bind(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (!out) spdlog::error("audio: {} has no {}", kLibrary, name);
    return out != nullptr;
}

const MixerLibrary* Load() {
    static MixerLibrary mixer{};
    void* library = SDL_LoadObject(kLibrary);
    if (!library) {
        spdlog::warn("audio: cannot load {} ({}), playing silently", kLibrary, SDL_GetError());
        return nullptr;
    }
    // The chain stops at the first missing function, so one name is logged.
    const bool all = Bind(library, "Mix_OpenAudioDevice", mixer.OpenAudioDevice) &&
                     Bind(library, "Mix_AllocateChannels", mixer.AllocateChannels) &&
                     Bind(library, "Mix_CloseAudio", mixer.CloseAudio) &&
                     Bind(library, "Mix_HaltChannel", mixer.HaltChannel) &&
                     Bind(library, "Mix_QuickLoad_RAW", mixer.QuickLoad_RAW) &&
                     Bind(library, "Mix_VolumeChunk", mixer.VolumeChunk) &&
                     Bind(library, "Mix_PlayChannelTimed", mixer.PlayChannelTimed) &&
                     Bind(library, "Mix_FreeChunk", mixer.FreeChunk) && Bind(library, "Mix_Volume", mixer.Volume) &&
                     Bind(library, "Mix_Playing", mixer.Playing) && Bind(library, "Mix_GetChunk", mixer.GetChunk) &&
                     Bind(library, "Mix_Pause", mixer.Pause) && Bind(library, "Mix_Resume", mixer.Resume);
    if (!all) {
        // Pointers bound so far dangle after this, which is why the caller gets null and not the
        // partly filled table.
        SDL_UnloadObject(library);
        return nullptr;
    }
    return &mixer;  // kept loaded for the rest of the process
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    static const MixerLibrary* loaded = Load();
    return loaded;
}

}  // namespace eng
