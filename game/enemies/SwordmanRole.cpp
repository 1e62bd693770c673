/*
 * Links the strike animation to the blade: the animation's StartAttack message reaches the
 * SwordmanAttack found in Awake and arms it. The aiming and throwing calls of RoleBase are
 * overridden to do nothing.
 */
#include "game/enemies/SwordmanRole.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/enemies/SwordmanAttack.h"

ENG_COMPONENT(SwordmanRole)

void SwordmanRole::Describe(eng::Fields<SwordmanRole>& f) {
    f.Inherit<RoleBase>().Message("StartAttack", &SwordmanRole::StartAttack);
}

void SwordmanRole::Awake() {
    RegisterMessage("StartAttack", &SwordmanRole::StartAttack);
    RoleBase::Awake();
    _swordmanAttack = GetComponentInChildren<SwordmanAttack>(true);
}

void SwordmanRole::SetUpperBodyAngle(float) {}

void SwordmanRole::Attack(bool, float) {}

void SwordmanRole::StartAttack() {
    // A swing still playing after death must not arm the blade.
    if (IsDead || !_swordmanAttack) return;
    _swordmanAttack->SetColliderEnable(true);
    _swordmanAttack->IsCanAttck = true;
}
