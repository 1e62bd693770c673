/*
 * Throws coins out from a point and sends each to the gold counter with a two-step tween sequence.
 * Init does it all in one call and plays one sound for the whole shower, even when count is zero.
 */
#include "game/bosses/GoldLevelEffect.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/tween/Shortcuts.h"
#include "game/audio/AudioManager.h"
#include "game/screens/StartView.h"

ENG_COMPONENT(GoldLevelEffect)

void GoldLevelEffect::Describe(eng::Fields<GoldLevelEffect>& f) { f.Field("GoldObj", &GoldLevelEffect::GoldObj); }

void GoldLevelEffect::Init(eng::Vec3 pos, int count) {
    if (!GoldObj) return;
    eng::Scene& scene = GetScene();
    eng::Random& rng = scene.PresentationRandom();
    // Read once for all coins. Without a StartView or its GoldTrans, they fly back to the point
    // they burst from.
    const eng::Vec3 end =
        StartView::Instance && StartView::Instance->GoldTrans ? StartView::Instance->GoldTrans->Position() : pos;
    for (int i = 0; i < count; ++i) {
        eng::Object* coin = scene.Instantiate(*GoldObj, eng::Vec3{pos.x, pos.y, 0}, GetObject());
        // cos and sin need radians: an angle of 90 degrees with distance 200 puts the coin 200
        // above pos.
        const float angle = rng.Range(0.0f, 360.0f) * 3.14159265f / 180;
        const float distance = static_cast<float>(rng.Range(100, 250));
        const eng::Vec3 around{pos.x + std::cos(angle) * distance, pos.y + std::sin(angle) * distance, 0};
        // Differing times spread out the arrivals. The slowest coin needs 0.3 + 0.8 = 1.1 s,
        // within the 1.2 s EffectManager gives the shower.
        const float home = rng.Range(0.3f, 0.8f);
        eng::NewSequence(*coin)
            .Append(eng::DoMove(coin, around, 0.3f))
            .Append(eng::DoMove(coin, end, home).SetEase(eng::Ease::OutSine));
    }
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::SkillHitGold);
}
