#include <gtest/gtest.h>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EffectSynth.h"
#include "engine/audio/MusicSynth.h"
#include "engine/scene/BackgroundWork.h"
#include "engine/scene/Outputs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

TEST(AudioLibrary, EveryKindHasItsVariantsAndTheMusic) {
    eng::Scene scene;
    auto& library = scene.Get<eng::AudioLibrary>();
    for (const auto& kind : eng::EffectSynth::Kinds()) {
        auto clips = library.ClipsOf(kind.name);
        ASSERT_EQ(int(clips.size()), kind.variants) << kind.name;
        EXPECT_EQ(clips.front(), library.Find(kind.name + "_1"));
    }
    EXPECT_TRUE(library.ClipsOf("WeaponHit").empty());  // a prefix of kinds is no kind
    ASSERT_NE(library.Music(), nullptr);
    library.WaitReady();
    EXPECT_GT(library.Music()->Duration(), 20.0f);
    EXPECT_EQ(library.Find("NoSuchClip"), nullptr);
}

TEST(AudioLibrary, TemplatesNameClips) {
    eng::Scene scene;
    auto& library = scene.Get<eng::AudioLibrary>();
    eng::Template tmpl;
    tmpl.name = "HitSound";
    tmpl.root.name = "HitSound";
    tmpl.root.components.push_back({"AudioSource", {{"Clip", "WeaponHitHead_2"}, {"Volume", 0.6}, {"Loop", true}}});
    eng::Object* obj = scene.Instantiate(tmpl);
    auto* source = obj->GetComponent<eng::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Clip(), library.Find("WeaponHitHead_2"));
    EXPECT_FLOAT_EQ(source->Volume(), 0.6f);
    EXPECT_TRUE(source->Loop());
    EXPECT_FALSE(source->IsPlaying());
}

// The workers make the same samples as the synthesisers themselves, each clip under its name.
TEST(AudioLibrary, WorkersMakeEveryClipAsTheSynthesisersDo) {
    eng::Scene scene;
    auto& library = scene.Get<eng::AudioLibrary>();
    library.WaitReady();
    ASSERT_TRUE(library.Ready());
    const auto& kinds = eng::EffectSynth::Kinds();
    for (int k = 0; k < int(kinds.size()); ++k)
        for (int v = 0; v < kinds[k].variants; ++v) {
            const eng::AudioClip made = eng::EffectSynth::Make(k, v);
            const eng::AudioClip* clip = library.Find(made.name);
            ASSERT_NE(clip, nullptr) << made.name;
            EXPECT_TRUE(clip->ready);
            EXPECT_EQ(clip->samples, made.samples) << made.name;
        }
    EXPECT_EQ(library.Music()->samples, eng::MusicSynth::Make().samples);
}

// A run that plays nothing makes no samples, yet every clip lasts as long as the made one.
TEST(AudioLibrary, ASilentRunHasEveryClipReadyWithItsLengthAndNoSamples) {
    eng::Scene scene;
    scene.Set(std::make_shared<eng::Outputs>(eng::Outputs{.pixels = false, .sound = false}));
    auto& library = scene.Get<eng::AudioLibrary>();
    EXPECT_TRUE(library.Ready());
    const auto& kinds = eng::EffectSynth::Kinds();
    for (int k = 0; k < int(kinds.size()); ++k) {
        const eng::AudioClip made = eng::EffectSynth::Make(k, 0);
        const eng::AudioClip* clip = library.Find(made.name);
        ASSERT_NE(clip, nullptr) << made.name;
        EXPECT_TRUE(clip->ready);
        EXPECT_TRUE(clip->samples.empty());
        EXPECT_EQ(clip->Duration(), made.Duration()) << made.name;
    }
    EXPECT_EQ(library.Music()->Duration(), eng::MusicSynth::Make().Duration());

    // A source plays out its time without waiting for anything.
    auto* source = scene.CreateObject("Hit")->AddComponent<eng::AudioSource>();
    source->SetClip(library.Find("Click_1"));
    source->Play();
    EXPECT_FALSE(scene.Get<eng::BackgroundWork>().Busy());
    for (int i = 0; i < 3; ++i) scene.Frame(1 / 60.0f);
    EXPECT_TRUE(source->IsPlaying()) << "a 0.06 s click still sounds after 0.05 s";
    for (int i = 0; i < 2; ++i) scene.Frame(1 / 60.0f);
    EXPECT_FALSE(source->IsPlaying()) << "and is over after 0.083 s";
}

// The clips exist at once so templates can bind them; their samples arrive at the start of a
// frame. Frames wait for a clip only once a source waits for it.
TEST(AudioLibrary, FramesWaitOnlyForClipsThatSourcesWaitFor) {
    eng::Scene scene;
    auto& library = scene.Get<eng::AudioLibrary>();
    auto& work = scene.Get<eng::BackgroundWork>();
    ASSERT_NE(library.Find("Click_1"), nullptr);
    EXPECT_EQ(library.Find("Click_1"), library.ClipsOf("Click").front());
    EXPECT_FALSE(library.Music()->ready) << "handed over on the main thread, in a frame";
    EXPECT_FALSE(work.Busy()) << "nothing waits for a clip yet";

    auto* music = scene.CreateObject("Music")->AddComponent<eng::AudioSource>();
    music->SetClip(library.Music());
    music->Play();
    ASSERT_TRUE(work.WaitIdle(30));
    EXPECT_FALSE(library.Music()->ready);
    scene.Frame(1 / 60.0f);
    EXPECT_TRUE(library.Music()->ready);
    EXPECT_GT(library.Music()->Duration(), 20.0f);
    EXPECT_TRUE(music->IsPlaying());
}

// A fixed-step run whose source had to wait keeps the time of one where the clip was ready.
TEST(AudioLibrary, AWaitingSourceKeepsTheTimeOfAReadyOne) {
    auto run = [](bool readyFirst) {
        eng::Scene scene;
        auto& library = scene.Get<eng::AudioLibrary>();
        if (readyFirst) library.WaitReady();
        auto* music = scene.CreateObject("Music")->AddComponent<eng::AudioSource>();
        music->SetClip(library.Music());
        music->Play();
        for (int i = 0; i < 30; ++i) {
            scene.Get<eng::BackgroundWork>().WaitIdle(30);
            scene.Frame(1 / 60.0f);
        }
        return music->PlaybackTime();
    };
    const float ready = run(true);
    EXPECT_NEAR(ready, 30 / 60.0f, 1e-4f);  // played before the first frame: it hears all 30
    EXPECT_FLOAT_EQ(run(false), ready);
}
