#pragma once
#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Random.h"
#include "game/audio/AudioPlayType.h"
#include "game/core/InstanceSlot.h"

namespace eng {
class AudioSource;
}

// Sound effects by type and the one music track. Each type has a pool of sources so that
// overlapping hits do not cut each other off; a type is not started twice within 0.2 s,
// except the click.
class AudioManager : public eng::Component {
public:
    static inline Tarn::InstanceSlot<AudioManager> Instance;

    eng::Ref<eng::AudioSource> BgAudio;

    void Init();
    void PlayAudio(AudioPlayType type);
    void PlayOrPauseBgAudio(bool isPlay);
    void SwitchBgAudioToZero();

    bool IsPlaySound() const { return _isPlaySound; }
    void SetIsPlaySound(bool on);  // writes "IsPlaySound"
    bool IsBlocked(AudioPlayType type) const;
    const std::vector<eng::Ref<eng::AudioSource>>& Pool(AudioPlayType type) const;

    static void Describe(eng::Fields<AudioManager>& f);

private:
    template <int I>
    static std::vector<eng::Ref<eng::AudioSource>>& PoolField(AudioManager& m) {
        return m._pools[I];
    }
    template <int... I>
    static void DescribePools(eng::Fields<AudioManager>& f, std::integer_sequence<int, I...>);

    eng::Routine BlockType(AudioPlayType type);

    std::array<std::vector<eng::Ref<eng::AudioSource>>, kAudioPlayTypeCount> _pools;
    std::vector<AudioPlayType> _playingType;
    bool _isPlaySound = true;
    // Its own stream: with sound off no pick is drawn, and that must not move other effects.
    eng::Random _random;
};
