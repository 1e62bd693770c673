#include "engine/audio/AudioLibrary.h"

#include "engine/audio/EffectSynth.h"
#include "engine/audio/MusicSynth.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Scene.h"

namespace eng {

AudioLibrary::AudioLibrary(Scene& scene) {
    const auto& kinds = EffectSynth::Kinds();
    for (int k = 0; k < static_cast<int>(kinds.size()); ++k)
        for (int v = 0; v < kinds[k].variants; ++v) _clips.push_back(std::make_unique<AudioClip>(EffectSynth::Make(k, v)));
    _clips.push_back(std::make_unique<AudioClip>(MusicSynth::Make()));
    scene.Get<AssetLookup>().Provide<AudioClip>("clip", [this](const std::string& name) { return Find(name); });
}

const AudioClip* AudioLibrary::Find(const std::string& name) const {
    for (const auto& clip : _clips)
        if (clip->name == name) return clip.get();
    return nullptr;
}

std::vector<const AudioClip*> AudioLibrary::ClipsOf(const std::string& kind) const {
    std::vector<const AudioClip*> found;
    const std::string prefix = kind + "_";
    for (const auto& clip : _clips)
        if (clip->name.starts_with(prefix) && clip->name.find('_', prefix.size()) == std::string::npos)
            found.push_back(clip.get());
    return found;
}

const AudioClip* AudioLibrary::Music() const { return Find(MusicSynth::kName); }

}  // namespace eng
