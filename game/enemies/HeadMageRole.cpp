#include "game/enemies/HeadMageRole.h"

#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(HeadMageRole)

void HeadMageRole::Describe(eng::Fields<HeadMageRole>& f) { f.Inherit<RoleBase>()
        .Field("WeaponPosTrans", &HeadMageRole::WeaponPosTrans); }

void HeadMageRole::SetUpperBodyAngle(float angle) {
    if (!IsDead) Turn(WeaponTrans.Get(), angle);
}

void HeadMageRole::Attack(bool isPlayer, float force) {
    if (IsDead) return;
    // The attack animation's event launches with these.
    _isPlayer = isPlayer;
    _force = force;
}

void HeadMageRole::ReleaseWeapon() {
    // The head held aloft is not dropped: it vanishes with the body.
}
