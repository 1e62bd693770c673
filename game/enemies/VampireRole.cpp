#include "game/enemies/VampireRole.h"

#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(VampireRole)

void VampireRole::Describe(eng::Fields<VampireRole>& f) { f.Inherit<RoleBase>(); }

void VampireRole::SetUpperBodyAngle(float angle) {
    if (!IsDead) Turn(WeaponTrans.Get(), angle);
}

void VampireRole::Attack(bool, float) {}

void VampireRole::ReleaseWeapon() {
    // Nothing in hand to drop.
}
