/*
 * Holds the reactions that enemy behaviours share: a single angry effect, the stun after a lost
 * helmet, the slow-down and the celebration. A lost helmet sets the stun flag and schedules
 * DelayNoStun by name; that clears the flag, runs the virtual hit reaction and then OnStunEnd. The
 * flags only record state here, and derived behaviours test them in their own updates.
 */
#include "game/enemies/RoleControlBase.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/bosses/EffectManager.h"
#include "game/core/GameEnv.h"
#include "game/enemies/CasterRole.h"
#include "game/enemies/RoleBase.h"

ENG_COMPONENT(RoleControlBase)

void RoleControlBase::Awake() { RegisterMessage("DelayNoStun", &RoleControlBase::DelayNoStun); }

void RoleControlBase::Describe(eng::Fields<RoleControlBase>& f) { f.Message("DelayNoStun", &RoleControlBase::DelayNoStun); }

RoleBase* RoleControlBase::Body() const { return GetComponent<RoleBase>(); }

eng::Animator* RoleControlBase::Anim() const { return GetComponent<eng::Animator>(); }

void RoleControlBase::HitAction() {
    // A further hit keeps the effect already shown; a body without part 0 gets none.
    if (_angryEffectObj) return;
    RoleBase* body = Body();
    if (!body || !body->Part(0)) return;
    _angryEffectObj = EffectManager::Instance().CreateEnemyAngryEffect(body->Part(0)->GetObject());
}

void RoleControlBase::HelmetFlyAction() {
    _isStunned = true;
    StopAllRoutines();
    Invoke("DelayNoStun", 2.0f);
}

void RoleControlBase::DelayNoStun() {
    _isStunned = false;
    // This call is virtual, so a swordman's own hit reaction runs too and holds its walk for 0.3 s
    // as the stun ends.
    HitAction();
    OnStunEnd();
}

void RoleControlBase::RoleDeadAction() { RemoveAngryEffect(); }

void RoleControlBase::GameFailAction() {
    _isPlaySuccessAction = true;
    StopAllRoutines();
    // Drops a pending DelayNoStun, which would otherwise bring the angry effect back during the
    // celebration.
    CancelInvoke();
    if (eng::Animator* anim = Anim()) {
        anim->SetEnabled(true);
        if (anim->HasParameter("success")) anim->SetInteger("success", 1);
    }
    RemoveAngryEffect();
}

void RoleControlBase::BuffChange(bool isStart) {
    _isSpeedDown = isStart;
    if (eng::Animator* anim = Anim()) anim->SetSpeed(isStart ? 0.5f : 1.0f);
}

void RoleControlBase::RemoveAngryEffect() {
    if (_angryEffectObj) GetScene().Destroy(_angryEffectObj.Get());
    // Emptied so that the next hit can create a new effect.
    _angryEffectObj = {};
}

eng::Object* RoleControlBase::PlayerTarget() {
    if (!PlayerMgr::Exists() || !PlayerMgr::Instance().PlayerContrl) return nullptr;
    PlayerControl* player = PlayerMgr::Instance().PlayerContrl.Get();
    if (player->CasterRole)
        if (eng::RigidBody2D* head = player->CasterRole->Part(0)) return head->GetObject();
    return player->GetObject();
}

float RoleControlBase::FallOf(float gravityScale) const {
    return std::abs(GetScene().Get<eng::PhysicsWorld>().Gravity().y * gravityScale);
}

float RoleControlBase::ShotWait() const {
    const RoleBase* body = Body();
    // The wait lies between w and 2w: 1 to 2 s normally, 0.5 to 1 s below half health.
    const float w = body && body->IsBelowHalfHp() ? 0.5f : 1.0f;
    return GameEnv::GameplayRandom().Range(w, 2 * w);
}
