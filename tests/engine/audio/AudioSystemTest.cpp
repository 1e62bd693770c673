/*
 * Runs the audio system inside a real Scene, with SDL's audio driver picked by an environment
 * variable so that no sound card is needed. The variable is set before the scene is made, so it is
 * in place when OpenDevice runs. One test takes the path where opening fails, the other plays
 * voices on an opened device and then gives it up.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "tests/support/ScopedEnv.h"

using test_support::ScopedEnv;

TEST(AudioSystem, NoDeviceFallsBackToSilentPlayback) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    eng::Scene scene;
    auto& audio = scene.Get<eng::AudioSystem>();
    EXPECT_FALSE(audio.OpenDevice());
    EXPECT_EQ(audio.BackendName(), "null");
}

// The mixer backend, on SDL's dummy driver: voices start, overlap and end on the clock.
TEST(AudioSystem, MixerPlaysOverlappingVoices) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    eng::Scene scene;
    auto& audio = scene.Get<eng::AudioSystem>();
    ASSERT_TRUE(audio.OpenDevice());
    EXPECT_EQ(audio.BackendName(), "SDL_mixer");
    eng::AudioClip clip;
    clip.name = "Beep";
    // A fifth of a second of sound at the clip's own rate. The 20 frames run below last a third of
    // a second, so voices left playing have time to end.
    clip.samples.assign(clip.sampleRate / 5, 0.25f);
    std::vector<eng::AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        auto* s = scene.CreateObject("S" + std::to_string(i))->AddComponent<eng::AudioSource>();
        s->SetClip(&clip);
        s->Play();
        sources.push_back(s);
    }
    EXPECT_EQ(audio.PlayingCount(), 40);
    sources[0]->SetVolume(0.5f);
    sources[1]->Pause();
    sources[2]->Stop();
    for (int i = 0; i < 20; ++i) scene.Frame(1 / 60.0f);
    EXPECT_EQ(audio.PlayingCount(), 0);
    EXPECT_TRUE(sources[1]->IsPaused());
    audio.UseNullBackend();  // closes the device with a voice still held
    EXPECT_EQ(audio.BackendName(), "null");
}
