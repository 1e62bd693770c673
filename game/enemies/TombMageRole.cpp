/*
 * Acts as the tomb mage's body, with Attack left empty: its cast runs through DelayAttack, which
 * asks the control to raise the stone.
 */
#include "game/enemies/TombMageRole.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/enemies/TombMageControl.h"

ENG_COMPONENT(TombMageRole)

void TombMageRole::Describe(eng::Fields<TombMageRole>& f) { f.Inherit<RoleBase>()
        .Field("TombMageContrl", &TombMageRole::TombMageContrl)
        .Field("FlagTrans", &TombMageRole::FlagTrans)
        .Message("DelayAttack", &TombMageRole::DelayAttack); }

void TombMageRole::SetUpperBodyAngle(float angle) {
    if (!IsDead) Turn(WeaponTrans.Get(), angle);
}

void TombMageRole::Attack(bool, float) {}

// On death the banner moves to part 3 before the base class handles the rest.
void TombMageRole::SetStatus(bool isDead) {
    if (isDead) {
        if (FlagTrans) ReparentToPart(FlagTrans.Get(), 3);
    }
    RoleBase::SetStatus(isDead);
}

void TombMageRole::ReleaseWeapon() {
    DropHeld(FlagTrans, 3);
}

// A cast moment that arrives after death raises nothing.
void TombMageRole::DelayAttack() {
    if (IsDead) return;
    if (!TombMageContrl) TombMageContrl = GetComponent<TombMageControl>();
    if (TombMageContrl) TombMageContrl->DoCreate();
}
