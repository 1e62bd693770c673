/*
 * Carries out the casts of the mages' body in two steps. Attack only stores the side and the
 * force; DelayAttack, run by the animation or called directly, creates the ball at WeaponTrans
 * with them. It then reports back to the control, so the release itself sets the pace of the
 * cycle.
 */
#include "game/enemies/FireballRole.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/WeaponManager.h"
#include "game/enemies/FireballControl.h"
#include "game/enemies/FlickerControl.h"

ENG_COMPONENT(FireballRole)

void FireballRole::Describe(eng::Fields<FireballRole>& f) { f.Inherit<RoleBase>()
        .Field("IsIceball", &FireballRole::IsIceball)
        .Field("FazhangTrans", &FireballRole::FazhangTrans); }

void FireballRole::SetUpperBodyAngle(float angle) {
    if (!IsDead) Turn(WeaponTrans.Get(), angle);
}

void FireballRole::Attack(bool isPlayer, float force) {
    if (IsDead) return;
    // The attack animation's event launches with these.
    _isPlayer = isPlayer;
    _force = force;
}

void FireballRole::SetStatus(bool isDead) {
    if (isDead) {
        // ReleaseWeapon drops the staff with the same part index, so the two must change together.
        if (FazhangTrans) ReparentToPart(FazhangTrans.Get(), 3);
    }
    RoleBase::SetStatus(isDead);
}

void FireballRole::ReleaseWeapon() {
    DropHeld(FazhangTrans, 3);
}

void FireballRole::OnStart() {
    RoleBase::OnStart();
    // Ice mages never teleport.
    if (IsIceball)
        if (eng::Object* flicker = GetObject()->FindChild("FlickerArea")) flicker->SetActive(false);
}

void FireballRole::Awake() {
    RegisterMessage("DelayAttack", &FireballRole::DelayAttack);
    RoleBase::Awake();
}

void FireballRole::DelayAttack() {
    // A mage that dies between Attack and the release casts nothing, and the skipped callbacks end
    // its cycle.
    if (IsDead || !WeaponTrans) return;
    WeaponManager& weapons = WeaponManager::Instance();
    if (IsIceball) weapons.CreateIceball(WeaponTrans.Get(), _force, _isPlayer, this);
    else weapons.CreateFireball(WeaponTrans.Get(), _force, _isPlayer, this);
    // The behaviour and the teleport are looked up here: they may be added after this body.
    if (!_fireballControl) _fireballControl = GetComponent<FireballControl>();
    // An ice mage's "FlickerArea" is inactive; StartFlicker checks for that and goes straight to
    // the next attack.
    if (!_flickerControl) _flickerControl = GetObject()->GetComponentInChildren<FlickerControl>(true);
    // This must run before the calls below, because StartNextAttack returns early while the attack
    // is still marked as running.
    if (_fireballControl) _fireballControl->AttackComplete();
    if (_flickerControl) _flickerControl->StartFlicker();
    else if (_fireballControl) _fireballControl->StartNextAttack();
}
