/*
 * Schedules a split shortly after a throw whose effect fired, then launches two more spears beside
 * the first. The strike hooks overridden here set _isHitSomething before passing on to the base,
 * and RealizeEffect does nothing once that flag is set. The split runs by message name, so Awake,
 * JudgeEffect and SetNotEffect must agree on "RealizeEffect".
 */
#include "game/equipment/WeaponEffect7.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "game/battle/WeaponSpear.h"

ENG_COMPONENT(WeaponEffect7)

namespace {

constexpr float kSplitDelay = 0.2f;
constexpr float kFanAngle = 15;
constexpr float kBurstLife = 1.1f;

}  // namespace

void WeaponEffect7::Describe(eng::Fields<WeaponEffect7>& f) {
    f.Inherit<WeaponEffectBase>();
    f.Field("EffectPrefab", &WeaponEffect7::EffectPrefab);
}

void WeaponEffect7::Awake() { RegisterMessage("RealizeEffect", &WeaponEffect7::RealizeEffect); }

void WeaponEffect7::JudgeEffect() {
    WeaponEffectBase::JudgeEffect();
    if (_isHasEffect) Invoke("RealizeEffect", kSplitDelay);
}

void WeaponEffect7::SetNotEffect() {
    WeaponEffectBase::SetNotEffect();
    // Without this a split already scheduled by JudgeEffect would still run, since RealizeEffect
    // does not look at _isHasEffect.
    CancelInvoke("RealizeEffect");
}

void WeaponEffect7::HitEnemy(eng::Collider2D& other, RoleBase* roleBase) {
    _isHitSomething = true;
    WeaponEffectBase::HitEnemy(other, roleBase);
}

void WeaponEffect7::HitOther(eng::Collider2D& other, RoleBase* roleBase) {
    _isHitSomething = true;
    WeaponEffectBase::HitOther(other, roleBase);
}

void WeaponEffect7::HitSuperBoss(eng::Collider2D& other, SuperBossBase* bossBase, int damage) {
    _isHitSomething = true;
    WeaponEffectBase::HitSuperBoss(other, bossBase, damage);
}

void WeaponEffect7::HitSuperBossProtect(eng::Collider2D& other, SuperBossBase* bossBase) {
    _isHitSomething = true;
    WeaponEffectBase::HitSuperBossProtect(other, bossBase);
}

void WeaponEffect7::RealizeEffect() {
    WeaponSpear* spear = Spear();
    if (_isHitSomething || !spear || spear->IsAttack()) return;
    const eng::Vec3 at = SpearPos();
    CreateVisual(EffectPrefab, at, 0, kBurstLife);
    const float angle = GetObject()->EulerAngles().z;
    const float force = SpearSpeed() * 50;
    // A spear flying at 40 degrees gets companions at 55 and 25. SetNotEffect then cancels any
    // split scheduled on them, so the fan stays at three.
    for (float turn : {kFanAngle, -kFanAngle})
        if (WeaponSpear* made = LaunchSpear(at, angle + turn, force, Thrower()))
            if (auto* effect = made->GetComponent<WeaponEffectBase>()) effect->SetNotEffect();
}
