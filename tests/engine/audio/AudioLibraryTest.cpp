#include <gtest/gtest.h>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EffectSynth.h"
#include "engine/audio/MusicSynth.h"
#include "engine/scene/BackgroundWork.h"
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

// The clips exist at once so templates can bind them; their samples arrive at the start of a
// frame, and a fixed-step run waiting on the background work sees all of them in its first frame.
TEST(AudioLibrary, SamplesArriveAtAFrameOnceTheBackgroundWorkIsDone) {
    eng::Scene scene;
    auto& library = scene.Get<eng::AudioLibrary>();
    ASSERT_NE(library.Find("Click_1"), nullptr);
    EXPECT_EQ(library.Find("Click_1"), library.ClipsOf("Click").front());
    ASSERT_TRUE(scene.Get<eng::BackgroundWork>().WaitIdle(30));
    EXPECT_FALSE(library.Ready()) << "handed over on the main thread, in a frame";
    for (const auto& clip : library.All()) {
        EXPECT_FALSE(clip->ready) << clip->name;
        EXPECT_TRUE(clip->samples.empty()) << clip->name;
    }
    scene.Frame(1 / 60.0f);
    EXPECT_TRUE(library.Ready());
    for (const auto& clip : library.All()) {
        EXPECT_TRUE(clip->ready) << clip->name;
        EXPECT_GT(clip->Duration(), 0.0f) << clip->name;
    }
}
