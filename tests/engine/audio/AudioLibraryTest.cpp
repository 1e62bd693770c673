#include <gtest/gtest.h>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EffectSynth.h"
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
