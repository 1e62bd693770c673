/*
 * Turns the gunner's upper body and launches its shots. Attack fires at once from WeaponTrans,
 * with no later animation step, so the caller must have aimed already.
 */
#include "game/enemies/GunnerRole.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/WeaponManager.h"

ENG_COMPONENT(GunnerRole)

void GunnerRole::Describe(eng::Fields<GunnerRole>& f) { f.Inherit<RoleBase>()
        .Field("UpperTrans", &GunnerRole::UpperTrans)
        .Field("GunTrans", &GunnerRole::GunTrans); }

void GunnerRole::SetUpperBodyAngle(float angle) {
    if (!IsDead) Turn(UpperTrans.Get(), angle);
}

void GunnerRole::Attack(bool isPlayer, float force) {
    if (IsDead || !WeaponTrans) return;
    // The leading :: reaches the enum, because the member of the same name hides it here. Other
    // kinds launch nothing.
    if (EnemyType == ::EnemyType::Marksman) WeaponManager::Instance().CreateMarksmanArrow(WeaponTrans.Get(), force, isPlayer, this);
    else if (EnemyType == ::EnemyType::Gunner) WeaponManager::Instance().CreateGunBullet(WeaponTrans.Get(), force, isPlayer, this);
}

void GunnerRole::ReleaseWeapon() {
    DropHeld(GunTrans, 3);
}

void GunnerRole::Awake() {
    RoleBase::Awake();
    // Stored before any offset is applied, so OffsetWeaponTrans sets an absolute angle and
    // repeated calls do not add up.
    if (WeaponTrans) _weaponAngle = WeaponTrans->LocalEulerAngles().z;
}

void GunnerRole::OffsetWeaponTrans(float offsetVal) {
    if (!WeaponTrans) return;
    const eng::Vec3 e = WeaponTrans->LocalEulerAngles();
    WeaponTrans->SetLocalEulerAngles({e.x, e.y, _weaponAngle + offsetVal});
}
