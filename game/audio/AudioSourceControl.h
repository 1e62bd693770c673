#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Random.h"

namespace eng {
class AudioSource;
struct AudioClip;
}  // namespace eng

// Plays one of its clips, picked at random, each time its object is shown (effect templates).
class AudioSourceControl : public eng::Component {
public:
    bool IsPlayOnAwake = true;
    std::vector<const eng::AudioClip*> AudioClipArray;

    void Awake() override;
    void OnEnable() override;
    static void Describe(eng::Fields<AudioSourceControl>& f);

private:
    eng::Ref<eng::AudioSource> _audio;
    eng::Random _random;  // split when made, so a silent game draws the same elsewhere
};
