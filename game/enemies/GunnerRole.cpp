#include "game/enemies/GunnerRole.h"

#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(GunnerRole)

void GunnerRole::Describe(eng::Fields<GunnerRole>& f) { f.Inherit<RoleBase>()
        .Field("UpperTrans", &GunnerRole::UpperTrans)
        .Field("GunTrans", &GunnerRole::GunTrans); }

void GunnerRole::SetUpperBodyAngle(float angle) {
    if (!IsDead) Turn(UpperTrans.Get(), angle);
}

void GunnerRole::Attack(bool, float) {}

void GunnerRole::ReleaseWeapon() {
    DropHeld(GunTrans, 3);
}

void GunnerRole::OffsetWeaponTrans(float offsetVal) {
    if (!WeaponTrans) return;
    const eng::Vec3 e = WeaponTrans->LocalEulerAngles();
    WeaponTrans->SetLocalEulerAngles({e.x, e.y, offsetVal - 90});
}
