/*
 * Plays sound effects picked at random from per-type pools and controls the music source. Describe
 * exposes the pools as named fields, Init restores the sound setting and the random stream before
 * use, and PlayAudio starts a source, then a routine that blocks the type for a while. The setting
 * gates both effects and starting music.
 */
#include "game/audio/AudioManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/core/GameEnv.h"

ENG_COMPONENT(AudioManager)

namespace {

constexpr const char* kPoolFields[kAudioPlayTypeCount] = {
    "EnemyBeHitDeadAudioArray",   "PlayerBeHitDeadAudioArray", "PlayerBeHitNoDeadAudioArray",
    "WeaponHitBodyAudioArray",    "WeaponHitHeadAudioArray",   "BuyAudioArray",
    "SwitchWeaponAudioArray",     "SkillHitBurnAudioArray",    "SkillHitGoldAudioArray",
    "SkillHitSuckBloodAudioArray", "WeaponHitFloorAudioArray", "WeaponHitWeaponAudioArray",
    "WeaponHitSwordHitPlayerAudioArray", "WolfmanBeHitDeadAudioArray", "SuccessAudioArray",
    "ClickAudioArray"};

constexpr int kMaxRepicks = 11;

}  // namespace

template <int... I>
void AudioManager::DescribePools(eng::Fields<AudioManager>& f, std::integer_sequence<int, I...>) {
    (f.Access(kPoolFields[I], &AudioManager::PoolField<I>), ...);
}

void AudioManager::Describe(eng::Fields<AudioManager>& f) {
    f.Field("BgAudio", &AudioManager::BgAudio);
    // Expands to one accessor per pool index, because PoolField takes its index at compile time.
    DescribePools(f, std::make_integer_sequence<int, kAudioPlayTypeCount>{});
}

void AudioManager::Init() {
    Instance.Set(this);
    _random = GetScene().PresentationRandom().Split();
    // A missing setting means on; any stored value but 1 means off.
    _isPlaySound = GameEnv::GetInt("IsPlaySound", 1) == 1;
}

void AudioManager::SetIsPlaySound(bool on) {
    // Music already playing is not touched until PlayOrPauseBgAudio is called.
    _isPlaySound = on;
    GameEnv::SetInt("IsPlaySound", on ? 1 : 0);
}

bool AudioManager::IsBlocked(AudioPlayType type) const {
    return std::find(_playingType.begin(), _playingType.end(), type) != _playingType.end();
}

const std::vector<eng::Ref<eng::AudioSource>>& AudioManager::Pool(AudioPlayType type) const {
    // Static, so the reference returned for an out-of-range type stays valid.
    static const std::vector<eng::Ref<eng::AudioSource>> none;
    const int i = static_cast<int>(type);
    return i >= 0 && i < kAudioPlayTypeCount ? _pools[i] : none;
}

void AudioManager::PlayAudio(AudioPlayType type) {
    if (!_isPlaySound) return;
    if (type != AudioPlayType::Click && IsBlocked(type)) return;
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kAudioPlayTypeCount) {
        spdlog::error("No Audio Type:{}", index);
        return;
    }
    const auto& pool = _pools[index];
    if (pool.empty()) {
        spdlog::error("No Audio Type:{}", index);
        return;
    }
    eng::AudioSource* pick = pool[_random.Range(0, static_cast<int>(pool.size()))].Get();
    // At most 12 draws in all, which may repeat a source. With one of two sources busy, even draws
    // all miss the free one once in 4096.
    for (int tries = 0; tries < kMaxRepicks && pick && pick->IsPlaying(); ++tries)
        pick = pool[_random.Range(0, static_cast<int>(pool.size()))].Get();
    if (pick) pick->Play();  // an all-busy pool restarts its last pick
    if (type != AudioPlayType::Click) StartRoutine(BlockType(type));
}

eng::Routine AudioManager::BlockType(AudioPlayType type) {
    _playingType.push_back(type);
    co_await eng::WaitSeconds(0.2f);  // scaled: a paused game keeps it blocked
    // Searched afresh, since other routines may have changed the list during the wait.
    if (auto it = std::find(_playingType.begin(), _playingType.end(), type); it != _playingType.end())
        _playingType.erase(it);  // one occurrence: the same type may be queued twice
}

void AudioManager::PlayOrPauseBgAudio(bool isPlay) {
    eng::AudioSource* music = BgAudio.Get();
    if (!music) return;
    if (!_isPlaySound || !isPlay) {
        music->Stop();
        return;
    }
    // Undoes SwitchBgAudioToZero: a fade still running would pull the volume down again, and a
    // finished one leaves it at 0.
    music->StopFade();
    music->SetVolume(1);
    music->Play();
}

void AudioManager::SwitchBgAudioToZero() {
    if (eng::AudioSource* music = BgAudio.Get()) music->FadeTo(0, 2.0f);
}
