#include "game/enemies/BubbleMageRole.h"

#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(BubbleMageRole)

void BubbleMageRole::Describe(eng::Fields<BubbleMageRole>& f) { f.Inherit<RoleBase>()
        .Field("FazhangTrans", &BubbleMageRole::FazhangTrans)
        .Field("WeaponCreateTrans", &BubbleMageRole::WeaponCreateTrans); }

void BubbleMageRole::SetUpperBodyAngle(float angle) {
    if (!IsDead) Turn(WeaponTrans.Get(), angle);
}

void BubbleMageRole::Attack(bool, float) {}

void BubbleMageRole::SetStatus(bool isDead) {
    if (isDead) {
        if (FazhangTrans) ReparentToPart(FazhangTrans.Get(), 3);
        if (WeaponCreateTrans) WeaponCreateTrans->SetActive(false);
    }
    RoleBase::SetStatus(isDead);
}

void BubbleMageRole::ReleaseWeapon() {
    DropHeld(FazhangTrans, 3);
}
