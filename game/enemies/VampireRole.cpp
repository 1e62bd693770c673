/*
 * Serves as the vampire's body and passes its cast moment on: Attack does nothing, and DelayAttack
 * starts the drain through the control, looked up on the same object when the field is unset.
 * After death it starts nothing.
 */
#include "game/enemies/VampireRole.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/enemies/VampireControl.h"

ENG_COMPONENT(VampireRole)

void VampireRole::Describe(eng::Fields<VampireRole>& f) {
    f.Inherit<RoleBase>()
        .Field("VampireContrl", &VampireRole::VampireContrl)
        .Message("DelayAttack", &VampireRole::DelayAttack);
}

void VampireRole::SetUpperBodyAngle(float angle) {
    if (!IsDead) Turn(WeaponTrans.Get(), angle);
}

void VampireRole::Attack(bool, float) {}

void VampireRole::ReleaseWeapon() {
    // Nothing in hand to drop.
}

void VampireRole::DelayAttack() {
    if (IsDead) return;
    if (!VampireContrl) VampireContrl = GetComponent<VampireControl>();
    if (VampireContrl) VampireContrl->DoSuck();
}
