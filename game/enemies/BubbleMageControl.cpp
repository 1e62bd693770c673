/*
 * Casting runs in single passes rather than a loop: Shooting waits, fires the attack trigger and
 * ends. AttackAnimEnd or a hit then calls StartShooting for the next pass. The body calls back
 * into FindAnglePowerAndAttack when the bubble is released, so the target is chosen at that
 * moment.
 */
#include "game/enemies/BubbleMageControl.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/EnemyManager.h"
#include "game/core/GameEnv.h"
#include "game/enemies/BubbleMageRole.h"
#include "game/enemies/BubbleProtect.h"

ENG_COMPONENT(BubbleMageControl)

void BubbleMageControl::Describe(eng::Fields<BubbleMageControl>& f) {
    f.Inherit<RoleControlBase>()
        .Field("Role", &BubbleMageControl::Role)
        .Message("DelayStart", &BubbleMageControl::DelayStart)
        .Message("AttackAnimEnd", &BubbleMageControl::AttackAnimEnd);
}

void BubbleMageControl::Awake() {
    RoleControlBase::Awake();
    if (!Role) Role = GetComponent<BubbleMageRole>();
}

void BubbleMageControl::Start() { Invoke("DelayStart", 0.6f); }

void BubbleMageControl::DelayStart() {
    // A hit in the first 0.6 s may already have begun a pass; starting again would restart its
    // pause.
    if (!_isStartShoot) StartShooting();
}

void BubbleMageControl::StartShooting() {
    // Dropping the waiting pass first keeps two from running side by side.
    StopAllRoutines();
    if (!Role || Role->IsDead || _isStunned || _isPlaySuccessAction || !Enabled()) return;
    _isStartShoot = true;
    StartRoutine(Shooting());
}

eng::Routine BubbleMageControl::Shooting() {
    // Twice the pause of the other mages: a bubble is worth waiting for.
    const float w = Role->IsBelowHalfHp() ? 0.5f : 1.0f;
    // Gives 2 to 3 s, or 1 to 1.5 s below half health.
    co_await eng::WaitSeconds(GameEnv::GameplayRandom().Range(2 * w, 3 * w));
    if (!Role || Role->IsDead) co_return;
    if (eng::Animator* anim = Anim()) anim->SetTrigger("attack");
    else Role->DelayAttack();
}

RoleBase* BubbleMageControl::FindAnglePowerAndAttack() {
    for (const auto& role : EnemyManager::Instance().RoleList()) {
        if (!role || role->IsDead || role.Get() == Role.Get()) continue;
        if (!role->GetObject()->GetComponentInChildren<BubbleProtect>()) return role.Get();
    }
    return Role.Get();
}

void BubbleMageControl::AttackAnimEnd() { StartShooting(); }

void BubbleMageControl::HitAction() {
    RoleControlBase::HitAction();
    StartShooting();
}
