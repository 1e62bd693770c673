/*
 * Runs the head mage's throw cycle: wait, play the attack, then hold the next throw until the
 * thrown head is done. HeadThrown records the head, and StartNextAttack closes the round. The
 * throw and its animation can end in either order, so AttackAnimEnd and StartNextAttack each check
 * the other's flag, and the later one shows the held head again.
 */
#include "game/enemies/HeadMageControl.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/WeaponManager.h"
#include "game/enemies/HeadMageRole.h"
#include "game/enemies/RangedAim.h"

ENG_COMPONENT(HeadMageControl)

void HeadMageControl::Describe(eng::Fields<HeadMageControl>& f) {
    f.Inherit<RoleControlBase>()
        .Field("Role", &HeadMageControl::Role)
        .Message("DelayStart", &HeadMageControl::DelayStart)
        .Message("AttackAnimEnd", &HeadMageControl::AttackAnimEnd);
}

void HeadMageControl::Awake() {
    RoleControlBase::Awake();
    RegisterMessage("DelayStart", &HeadMageControl::DelayStart);
    RegisterMessage("AttackAnimEnd", &HeadMageControl::AttackAnimEnd);
    if (!Role) Role = GetComponent<HeadMageRole>();
}

void HeadMageControl::Start() {
    _target = PlayerTarget();
    _gravityScale = WeaponManager::Instance().HeadMageGravityScale;
    Invoke("DelayStart", 0.6f);
}

// _head is empty both before the throw and after the head is gone; _isHeadThrown tells the two
// apart.
void HeadMageControl::Update() {
    // A head that left the field without touching anything never calls back.
    if (_isAttacking && _isHeadThrown && !_head) StartNextAttack();
}

void HeadMageControl::DelayStart() {
    if (!_isStartShoot) StartShooting();
}

void HeadMageControl::StartShooting() {
    StopAllRoutines();
    if (!Role || Role->IsDead || !_target || _isStunned || _isPlaySuccessAction || !Enabled()) return;
    _isStartShoot = true;
    StartRoutine(Shooting());
}

eng::Routine HeadMageControl::Shooting() {
    co_await eng::WaitSeconds(ShotWait());
    // Death or the loss of the target during the wait ends the routine without a throw.
    if (!Role || Role->IsDead || !_target) co_return;
    // The flags are reset before the throw is triggered, since DelayAttack runs at once when there
    // is no animator.
    _isAttackAnimPlayEnd = false;
    _isAttacking = true;
    _isHeadThrown = false;
    if (eng::Animator* anim = Anim()) anim->SetTrigger("attack");
    else Role->DelayAttack();
}

float HeadMageControl::FindAnglePowerAndAttack() {
    if (!Role || !_target || !Role->WeaponPosTrans) return _power;
    const eng::Vec3 from = Role->WeaponPosTrans->Position();
    const eng::Vec3 to = _target->Position();
    // The speed of a level throw that falls the height difference on its way: 60 across, 45 down
    // and a fall of 10 give 60 * sqrt(10 / 90) = 20.
    const float u = (from.x - to.x) * std::sqrt(std::abs(FallOf(_gravityScale) / (2 * (from.y - to.y))));
    _power = RangedAim::FinalForce(std::abs(u) * RangedAim::kForcePerSpeed, _isSpeedDown);
    return _power;
}

void HeadMageControl::HeadThrown(eng::Object* head) {
    _head = head;
    _isHeadThrown = head != nullptr;
    if (!head) StartNextAttack();  // nothing left the hand: no head to wait for
}

void HeadMageControl::ShowHeldHead(bool show) {
    if (Role && Role->WeaponPosTrans) Role->WeaponPosTrans->SetActive(show);
}

void HeadMageControl::AttackAnimEnd() {
    _isAttackAnimPlayEnd = true;
    if (!_isAttacking) ShowHeldHead(true);
}

void HeadMageControl::StartNextAttack() {
    _isAttacking = false;
    _isHeadThrown = false;
    // Emptied so that the next round does not mistake the old head for its own.
    _head = {};
    if (_isAttackAnimPlayEnd) ShowHeldHead(true);
    StartShooting();
}

void HeadMageControl::HitAction() {
    RoleControlBase::HitAction();
    // The hit animation cuts the throw's short: its end event will not come.
    _isAttackAnimPlayEnd = true;
    StopAllRoutines();
    // A hidden held head during an attack is taken to mean that it has been thrown. The round is
    // then left open, and StartNextAttack resumes the cycle when the head is done.
    const bool headInFlight = _isAttacking && Role && Role->WeaponPosTrans && !Role->WeaponPosTrans->ActiveSelf();
    if (headInFlight) return;
    // The throw was cut off before the release, so the round is cancelled and starts again from
    // the wait.
    _isAttacking = false;
    StartShooting();
}

void HeadMageControl::GameFailAction() {
    RoleControlBase::GameFailAction();
    // Clearing both flags also stops Update from starting another throw.
    _isAttacking = false;
    _isHeadThrown = false;
}
