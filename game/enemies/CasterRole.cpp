/*
 * Throws take two paths. For an enemy, Attack creates the weapon at once, by type, and timers hide
 * and show the one in hand. For the player, Attack only stores the force and the launch pose, and
 * DelayAttack creates the spear later from both. Most actions here do nothing once the body is
 * dead.
 */
#include "game/enemies/CasterRole.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/battle/WeaponManager.h"

ENG_COMPONENT(CasterRole)

void CasterRole::Describe(eng::Fields<CasterRole>& f) {
    f.Inherit<RoleBase>().Field("UpperTrans", &CasterRole::UpperTrans).Field("WeaponId", &CasterRole::WeaponId);
}

void CasterRole::Awake() {
    RegisterMessage("DelayHideWeapon", &CasterRole::DelayHideWeapon);
    RegisterMessage("ShowWeapon", &CasterRole::ShowWeapon);
    RegisterMessage("DelayAttack", &CasterRole::DelayAttack);
    // Axes and grenades are lobbed from low down, so their arc reaches higher.
    if (EnemyType == ::EnemyType::Axeman || EnemyType == ::EnemyType::Grenader) {
        MinEulerAngle = -10;
        MaxEulerAngle = 78;
    } else {
        MinEulerAngle = -40;
        MaxEulerAngle = 48;
    }
    RoleBase::Awake();
}

void CasterRole::SetUpperBodyAngle(float angle) {
    if (!IsDead) TurnClamped(UpperTrans.Get(), angle);
}

void CasterRole::Attack(bool isPlayer, float force) {
    if (IsDead) return;
    if (isPlayer) {
        _force = force;
        _isPlayer = isPlayer;
        // The launch point is made once, at the first player throw, and reused. It hangs on the
        // body's root rather than on the arm, so turning the upper body afterwards does not move
        // it.
        if (!_trans && UpperTrans && UpperTrans->ChildCount() > 0) {
            eng::Object* arm = UpperTrans->Child(0);
            std::string name = arm->ChildCount() > 0 ? arm->Child(arm->ChildCount() - 1)->Name() : "LaunchTrans";
            _trans = GetScene().CreateObject(name, GetObject());
            _trans->SetLocalScale({1, 1, 1});
        }
        if (_trans && WeaponTrans) {
            // Copies the weapon's world pose at this call, which fixes the aim until the release.
            _trans->SetPosition(WeaponTrans->Position());
            _trans->SetRotation(WeaponTrans->Rotation());
        }
        return;
    }
    if (!WeaponTrans) return;
    WeaponManager& weapons = WeaponManager::Instance();
    eng::Object* from = WeaponTrans.Get();
    switch (EnemyType) {
    case ::EnemyType::Headless: weapons.CreateHeadlessSpear(from, force, false, this); break;
    case ::EnemyType::Paraboy: weapons.CreateParaboySpear(from, force, false, this); break;
    case ::EnemyType::Axeman: weapons.CreateAxemanSpear(from, force, false, this); break;
    case ::EnemyType::Fisherman: weapons.CreateFishermanSpear(from, force, false, this); break;
    case ::EnemyType::Grenader: weapons.CreateGrenade(from, force, false, this); break;
    default: weapons.CreateSpear(from, force, false, this, -1); break;
    }
    // The hand is empty from 0.05 s to 0.5 s after the throw, so the held weapon seems to have
    // left it.
    Invoke("DelayHideWeapon", 0.05f);
    Invoke("ShowWeapon", 0.5f);
}

void CasterRole::DelayAttack() {
    // The launch point does not exist before the first player Attack, so an earlier release
    // message has no effect.
    if (IsDead || !_trans) return;
    WeaponManager::Instance().CreateSpear(_trans.Get(), _force, _isPlayer, this, WeaponId);
    if (WeaponTrans) WeaponTrans->SetActive(false);
}

void CasterRole::SetMinMaxEulerAngle(int tag) {
    if (tag == 1) {
        MinEulerAngle = -40;
        MaxEulerAngle = 48;
    } else {
        // The range for axes and grenades with its signs turned: -10 to 78 becomes -78 to 10,
        // again 88 degrees wide.
        MinEulerAngle = -78;
        MaxEulerAngle = 10;
    }
    IsPlayer = true;
}

// Runs on a delay, so the body may have died since the throw; its weapon is then left alone.
void CasterRole::DelayHideWeapon() {
    if (!IsDead && WeaponTrans) WeaponTrans->SetActive(false);
}

void CasterRole::ShowWeapon() {
    if (!IsDead && WeaponTrans) WeaponTrans->SetActive(true);
}
