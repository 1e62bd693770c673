#include "game/enemies/HeadMageRole.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/WeaponManager.h"
#include "game/enemies/HeadMageControl.h"

ENG_COMPONENT(HeadMageRole)

void HeadMageRole::Describe(eng::Fields<HeadMageRole>& f) { f.Inherit<RoleBase>()
        .Field("HeadMageContrl", &HeadMageRole::HeadMageContrl)
        .Field("WeaponPosTrans", &HeadMageRole::WeaponPosTrans)
        .Message("DelayAttack", &HeadMageRole::DelayAttack); }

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

void HeadMageRole::DelayAttack() {
    if (IsDead || !WeaponPosTrans) return;
    if (!HeadMageContrl) HeadMageContrl = GetComponent<HeadMageControl>();
    WeaponPosTrans->SetActive(false);
    const float force = HeadMageContrl ? HeadMageContrl->FindAnglePowerAndAttack() : _force;
    eng::Object* head = WeaponManager::Instance().CreateHeadMage(WeaponPosTrans->Position(), force, false, this);
    if (HeadMageContrl) HeadMageContrl->HeadThrown(head);
}
