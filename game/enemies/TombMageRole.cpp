#include "game/enemies/TombMageRole.h"

#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(TombMageRole)

void TombMageRole::Describe(eng::Fields<TombMageRole>& f) { f.Inherit<RoleBase>()
        .Field("FlagTrans", &TombMageRole::FlagTrans); }

void TombMageRole::SetUpperBodyAngle(float angle) {
    if (!IsDead) Turn(WeaponTrans.Get(), angle);
}

void TombMageRole::Attack(bool, float) {}

void TombMageRole::SetStatus(bool isDead) {
    if (isDead) {
        if (FlagTrans) ReparentToPart(FlagTrans.Get(), 3);
    }
    RoleBase::SetStatus(isDead);
}

void TombMageRole::ReleaseWeapon() {
    DropHeld(FlagTrans, 3);
}
