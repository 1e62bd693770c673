/*
 * Runs an AudioSource through playing, looping, pausing, fading and waiting for samples, and reads
 * its state between frames. Time moves only when a test runs frames of fixed length, so positions
 * can be compared with expected times. The fixture gives the source a clip of half a second, which
 * most tests rely on when they choose how long to advance.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

// The level is constant because only the number of samples matters: with the clip's sample rate it
// gives the duration.
eng::AudioClip ClipOf(float seconds) {
    eng::AudioClip clip;
    clip.name = "Test";
    clip.samples.assign(std::size_t(seconds * clip.sampleRate), 0.5f);
    return clip;
}

void Advance(eng::Scene& scene, float seconds) {
    // Rounds to whole frames: 0.45 s is 27 frames and 0.1 s is 6. Without the added half, a
    // quotient just below a whole number would lose a frame.
    for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) scene.Frame(kFrame);
}

// The scene comes first because the initialiser of source uses it. The source is given the address
// of clip, so a test that changes clip changes what the source plays.
struct AudioSourceTest : ::testing::Test {
    eng::Scene scene{7};
    eng::AudioClip clip = ClipOf(0.5f);
    eng::AudioSource* source = scene.CreateObject("Speaker")->AddComponent<eng::AudioSource>();
    void SetUp() override { source->SetClip(&clip); }
};

}  // namespace

TEST_F(AudioSourceTest, OneShotEndsAfterTheClipsDuration) {
    EXPECT_EQ(scene.Get<eng::AudioSystem>().BackendName(), "null");
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Advance(scene, 0.45f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.45f, 1e-3f);
    // Brings the total to 0.55 s, past the clip's 0.5 s.
    Advance(scene, 0.1f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(scene.Get<eng::AudioSystem>().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWraps) {
    source->SetLoop(true);
    source->Play();
    // Two full passes and 0.3 s of a third, so an unwrapped position would exceed the bound below.
    Advance(scene, 1.3f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GE(source->PlaybackTime(), 0.0f);
    EXPECT_LT(source->PlaybackTime(), 0.5f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

// Voices run on real time: a paused game (time scale 0) still hears its sounds end.
TEST_F(AudioSourceTest, PlaybackIgnoresTheTimeScaleButPauseHoldsIt) {
    scene.GetClock().SetTimeScale(0);
    source->Play();
    Advance(scene, 0.2f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    float at = source->PlaybackTime();
    // Twice the clip's length: a voice that ran on during the pause would have ended by now.
    Advance(scene, 1.0f);
    EXPECT_FLOAT_EQ(source->PlaybackTime(), at);
    source->UnPause();
    // With the 0.2 s before the pause this makes 0.6 s, enough to finish the clip.
    Advance(scene, 0.4f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    source->Play();
    Advance(scene, 0.3f);
    source->Play();
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);
    // Counted from the first Play this would be 0.6 s and the clip would be over; counted from the
    // second it is 0.3 s.
    Advance(scene, 0.3f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsIt) {
    // Looping rules out that the clip simply ran out.
    source->SetLoop(true);
    source->Play();
    source->GetObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();  // an inactive source stays silent
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenShown) {
    auto* obj = scene.CreateObject("Effect");
    // Made inactive before the source is added, so that the clip and the flag are both set when
    // the object is first shown.
    obj->SetActive(false);
    auto* s = obj->AddComponent<eng::AudioSource>();
    s->SetClip(&clip);
    s->SetPlayOnAwake(true);
    EXPECT_FALSE(s->IsPlaying());
    obj->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
}

// A fade runs on scaled time, reaches its target exactly and reports once; a fade out
// leaves the voice running silently.
TEST_F(AudioSourceTest, FadeReachesItsVolume) {
    source->SetLoop(true);
    source->Play();
    int done = 0;
    source->FadeTo(0, 2.0f, [&] { ++done; });
    Advance(scene, 1.0f);
    // Halfway through a fade from 1 to 0. The tolerance covers more than two frames, each of which
    // changes the volume by about 0.008.
    EXPECT_NEAR(source->Volume(), 0.5f, 0.02f);
    // Runs to 2.1 s, a little past the end, so a callback that repeated would be counted more than
    // once.
    Advance(scene, 1.1f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(source->IsFading());
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, StoppedFadeLeavesTheVolumeWhereItWas) {
    source->FadeTo(0, 1.0f);
    Advance(scene, 0.5f);
    source->StopFade();
    float at = source->Volume();
    Advance(scene, 1.0f);
    EXPECT_FLOAT_EQ(source->Volume(), at);
    source->SetVolume(1);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheSystem) {
    // A looping voice never ends by itself, so the count can reach 0 only through the destruction.
    source->SetLoop(true);
    source->Play();
    scene.Destroy(source->GetObject());
    scene.Frame(kFrame);
    EXPECT_EQ(scene.Get<eng::AudioSystem>().PlayingCount(), 0);
}

// A clip whose samples are still being made: the source counts as playing but waits at the
// start, then plays the whole clip once the samples come.
TEST_F(AudioSourceTest, ClipPlayedBeforeItIsReadyWaitsAndThenPlaysInFull) {
    eng::AudioClip pending;
    pending.name = "Pending";
    pending.ready = false;
    source->SetClip(&pending);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Advance(scene, 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);

    // The samples go in before the flag is raised, since a ready clip is one that can be played.
    pending.samples = ClipOf(0.5f).samples;
    pending.ready = true;
    // If the 0.5 s of waiting counted, the position would be 0.95 s and the clip would be over.
    Advance(scene, 0.45f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.45f, 1e-3f);
    Advance(scene, 0.1f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, WaitingSourceKeepsPauseAndStop) {
    eng::AudioClip pending;
    pending.ready = false;
    source->SetClip(&pending);
    source->Play();
    source->Pause();
    EXPECT_TRUE(source->IsPaused());
    pending.samples = ClipOf(0.5f).samples;
    pending.ready = true;
    Advance(scene, 0.2f);
    EXPECT_TRUE(source->IsPaused()) << "starts paused";
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);
    source->UnPause();
    Advance(scene, 0.2f);
    EXPECT_GT(source->PlaybackTime(), 0.1f);

    pending.ready = false;  // a second source on a clip not made yet, stopped while it waits
    auto* other = scene.CreateObject("Other")->AddComponent<eng::AudioSource>();
    other->SetClip(&pending);
    other->Play();
    other->Stop();
    // The clip still has its samples, so it could play now; becoming ready must not bring a
    // stopped source back.
    pending.ready = true;
    Advance(scene, 0.1f);
    EXPECT_FALSE(other->IsPlaying());
    EXPECT_FLOAT_EQ(other->PlaybackTime(), 0.0f);
}
