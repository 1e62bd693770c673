/*
 * DelayAttack is the whole cast on the body's side: it gets the target from the control and has
 * WeaponManager create the bubble. It is reached as a message, or directly from the control when
 * there is no animator.
 */
#include "game/enemies/BubbleMageRole.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/WeaponManager.h"
#include "game/enemies/BubbleMageControl.h"

ENG_COMPONENT(BubbleMageRole)

void BubbleMageRole::Describe(eng::Fields<BubbleMageRole>& f) { f.Inherit<RoleBase>()
        .Field("FazhangTrans", &BubbleMageRole::FazhangTrans)
        .Field("BubbleMageContrl", &BubbleMageRole::BubbleMageContrl)
        .Field("WeaponCreateTrans", &BubbleMageRole::WeaponCreateTrans)
        .Message("DelayAttack", &BubbleMageRole::DelayAttack); }

void BubbleMageRole::SetUpperBodyAngle(float angle) {
    if (!IsDead) Turn(WeaponTrans.Get(), angle);
}

// Deliberately empty, as a bubble is not thrown with a force.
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

void BubbleMageRole::DelayAttack() {
    if (IsDead || !WeaponCreateTrans) return;
    if (!BubbleMageContrl) BubbleMageContrl = GetComponent<BubbleMageControl>();
    // Without a control to choose, the mage bubbles itself.
    RoleBase* target = BubbleMageContrl ? BubbleMageContrl->FindAnglePowerAndAttack() : this;
    // A body mirrored by a negative x scale still passes a positive size: -1 becomes 1.
    WeaponManager::Instance().CreateBubble(WeaponCreateTrans->Position(), std::abs(WeaponCreateTrans->LossyScale().x),
                                           this, target);
}
