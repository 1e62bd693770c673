/*
 * Tests the audio manager's per-type blocking, its saved sound switch and its background music by
 * playing sounds and stepping the scene at 60 frames a second. Each test builds its own
 * AudioWorld, whose pools are filled by hand before Init, and then judges the result from the
 * state of the sources, not from what is heard.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/AudioManager.h"

namespace {

// An audio manager with two sources in each pool, on the null backend.
struct AudioWorld {
    GameWorld world;
    AudioManager* audio = nullptr;
    AudioWorld() {
        eng::Scene& scene = world.Scene();
        const auto& library = scene.Get<eng::AudioLibrary>();
        eng::Object* root = scene.CreateObject("Audio");
        audio = root->AddComponent<AudioManager>();
        for (int type = 0; type < kAudioPlayTypeCount; ++type) {
            // Pool hands out a const view; the cast lets the test fill the manager's own list in
            // place.
            auto& pool = const_cast<std::vector<eng::Ref<eng::AudioSource>>&>(audio->Pool(static_cast<AudioPlayType>(type)));
            for (int i = 0; i < 2; ++i) {
                auto* source = scene.CreateObject("Source", root)->AddComponent<eng::AudioSource>();
                // All sources share the library's first clip, so the library must hold at least
                // one.
                source->SetClip(library.All().front().get());
                pool.emplace_back(source);
            }
        }
        // Init comes after the pools are filled, so it sees the finished setup.
        audio->Init();
    }
    int Playing(AudioPlayType type) {
        int n = 0;
        // IsPlaying counts as 0 or 1, so the sum is the number of busy sources.
        for (auto& s : audio->Pool(type)) n += s->IsPlaying();
        return n;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Scene().Frame(1 / 60.0f);
    }
};

}  // namespace

TEST(AudioManager, SameTypeIsBlockedForAFifthOfASecond) {
    AudioWorld a;
    a.audio->PlayAudio(AudioPlayType::WeaponHitBody);
    a.audio->PlayAudio(AudioPlayType::WeaponHitBody);  // same frame: blocked
    EXPECT_EQ(a.Playing(AudioPlayType::WeaponHitBody), 1);
    EXPECT_TRUE(a.audio->IsBlocked(AudioPlayType::WeaponHitBody));
    // 0.25 s runs 15 frames, just past the fifth of a second.
    a.Run(0.25f);
    EXPECT_FALSE(a.audio->IsBlocked(AudioPlayType::WeaponHitBody));
    a.audio->PlayAudio(AudioPlayType::WeaponHitBody);
    EXPECT_EQ(a.Playing(AudioPlayType::WeaponHitBody), 2);  // the second source, the first still busy
}

TEST(AudioManager, PausedGameKeepsTheBlockAndClickIsNeverBlocked) {
    AudioWorld a;
    a.audio->PlayAudio(AudioPlayType::Buy);
    a.world.Scene().GetClock().SetTimeScale(0);
    // Sixty frames pass at time scale 0 and the block still holds, so it is measured in scaled
    // time, not in frames or real time.
    a.Run(1.0f);
    EXPECT_TRUE(a.audio->IsBlocked(AudioPlayType::Buy));
    a.world.Scene().GetClock().SetTimeScale(1);
    a.Run(0.25f);
    EXPECT_FALSE(a.audio->IsBlocked(AudioPlayType::Buy));

    // Three clicks in one frame outnumber the two sources, so the test asks only that at least one
    // is playing.
    for (int i = 0; i < 3; ++i) a.audio->PlayAudio(AudioPlayType::Click);
    EXPECT_FALSE(a.audio->IsBlocked(AudioPlayType::Click));
    EXPECT_GE(a.Playing(AudioPlayType::Click), 1);
}

TEST(AudioManager, SoundSwitchSilencesAndIsSaved) {
    AudioWorld a;
    a.audio->SetIsPlaySound(false);
    a.audio->PlayAudio(AudioPlayType::Success);
    EXPECT_EQ(a.Playing(AudioPlayType::Success), 0);
    // Closing and reopening the store before the second Init means the switch must come back from
    // the save file, not from the open store's memory.
    a.world.ReopenStore();
    a.audio->Init();
    EXPECT_FALSE(a.audio->IsPlaySound());
}

TEST(AudioManager, LostRoundMusicFadesSilentButKeepsRunning) {
    AudioWorld a;
    auto* music = a.world.Scene().CreateObject("Music")->AddComponent<eng::AudioSource>();
    music->SetClip(a.world.Scene().Get<eng::AudioLibrary>().Music());
    music->SetLoop(true);
    a.audio->BgAudio = music;
    a.audio->PlayOrPauseBgAudio(true);
    a.audio->SwitchBgAudioToZero();
    // 126 frames, long enough for the fade to have reached zero.
    a.Run(2.1f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 0);
    a.audio->PlayOrPauseBgAudio(true);
    EXPECT_FLOAT_EQ(music->Volume(), 1);
    // The music had been running for about 2.1 s, so a position this near zero shows it was
    // started over, not merely turned up.
    EXPECT_LT(music->PlaybackTime(), 0.05f);
}
