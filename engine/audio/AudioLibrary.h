#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

class Scene;

// Every clip of the game, synthesised when the service is made: the effect variants
// ("WeaponHitBody_1" ...) and the music ("BgMusic"). Templates name them in fields of type
// `const AudioClip*`. A scene service.
class AudioLibrary {
public:
    explicit AudioLibrary(Scene& scene);

    const AudioClip* Find(const std::string& name) const;
    // The variants of one effect kind ("WeaponHitBody"), in order; empty for an unknown kind.
    std::vector<const AudioClip*> ClipsOf(const std::string& kind) const;
    const AudioClip* Music() const;
    const std::vector<std::unique_ptr<AudioClip>>& All() const { return _clips; }

private:
    std::vector<std::unique_ptr<AudioClip>> _clips;
};

}  // namespace eng
