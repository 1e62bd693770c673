/*
 * Answers a strike of a charged spear with two more spears aimed at the struck point. The three
 * hit handlers run the base handling first and then CallInSpears, which shows the flash, draws two
 * random x positions and launches a spear from the bottom and one from the top. LaunchAt turns
 * each towards the point and calls SetNotEffect on its effect, since a charged extra spear would
 * call in two more on its own strike.
 */
#include "game/equipment/WeaponEffect10.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/scene/Scene.h"
#include "game/battle/WeaponSpear.h"
#include "game/layout/AdjustScreenControl.h"

ENG_COMPONENT(WeaponEffect10)

namespace {

constexpr float kFlashLife = 1.8f;
constexpr float kForce = 100000;
constexpr float kKeepOff = 150;
constexpr float kRadToDeg = 57.29577951f;

}  // namespace

void WeaponEffect10::Describe(eng::Fields<WeaponEffect10>& f) {
    f.Inherit<WeaponEffectBase>();
    f.Field("HitEffectPrefab", &WeaponEffect10::HitEffectPrefab);
}

void WeaponEffect10::HitEnemy(eng::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitEnemy(other, roleBase);
    CallInSpears();
}

void WeaponEffect10::HitOther(eng::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitOther(other, roleBase);
    CallInSpears();
}

void WeaponEffect10::HitSuperBoss(eng::Collider2D& other, SuperBossBase* bossBase, int damage) {
    WeaponEffectBase::HitSuperBoss(other, bossBase, damage);
    CallInSpears();
}

eng::Vec2 WeaponEffect10::FirstStart(eng::Vec2 p, float h, int x) {
    float fx = static_cast<float>(x);
    if (std::abs(fx - p.x) < kKeepOff) fx += kKeepOff;
    return {fx, -h / 2};
}

eng::Vec2 WeaponEffect10::SecondStart(eng::Vec2 p, float h, int x) {
    float fx = static_cast<float>(x);
    if (std::abs(fx - p.x) < kKeepOff) fx -= kKeepOff;
    // For h = 1080 the upper spear starts at y = 440, 100 below the top edge.
    return {fx, h / 2 - 100};
}

void WeaponEffect10::CallInSpears() {
    if (!_isHasEffect) return;
    const eng::Vec3 at = SpearPos();
    CreateVisual(HitEffectPrefab, at, 0, kFlashLife);
    const eng::Vec2 p{at.x, at.y};
    const float w = AdjustScreenControl::TrueWidth(), h = AdjustScreenControl::TrueHeight();
    // Range leaves out its upper bound. For a width of 1920 half is 960, so the first draw runs
    // from -500 to 859 and the second from -860 to 859.
    const int half = static_cast<int>(w / 2);
    auto& random = GetScene().GameplayRandom();
    LaunchAt(FirstStart(p, h, random.Range(-500, half - 100)), p);
    LaunchAt(SecondStart(p, h, random.Range(100 - half, half - 100)), p);
}

void WeaponEffect10::LaunchAt(eng::Vec2 from, eng::Vec2 target) {
    const eng::Vec2 d = target - from;
    // atan2 keeps the signs of both parts, so every direction comes out right: from (0, -540) to
    // (0, 0) gives 90 degrees, straight up.
    const float angle = std::atan2(d.y, d.x) * kRadToDeg;
    WeaponSpear* made = LaunchSpear({from.x, from.y, 0}, angle, kForce, Thrower());
    if (!made) return;
    if (auto* effect = made->GetComponent<WeaponEffectBase>()) effect->SetNotEffect();
    made->SetDefaultGS(0);  // they fly straight
}
