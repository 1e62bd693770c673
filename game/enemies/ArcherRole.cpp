/*
 * Carries out what the bowman's control decides: turns the upper body, looses arrows from the
 * weapon and lets go of bow and string. Once IsDead is set, turning and shooting do nothing.
 */
#include "game/enemies/ArcherRole.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/WeaponManager.h"

ENG_COMPONENT(ArcherRole)

void ArcherRole::Describe(eng::Fields<ArcherRole>& f) {
    f.Inherit<RoleBase>()
        .Field("UpperTrans", &ArcherRole::UpperTrans)
        .Field("ArmTrans", &ArcherRole::ArmTrans)
        .Field("BowLine", &ArcherRole::BowLine)
        .Field("ArmTrans2", &ArcherRole::ArmTrans2)
        .Field("FootTrans", &ArcherRole::FootTrans)
        .Field("FootTrans2", &ArcherRole::FootTrans2);
}

void ArcherRole::Awake() {
    // Set before the base Awake runs; the controls take these as the widest range of aim.
    MinEulerAngle = -45;
    MaxEulerAngle = 45;
    RoleBase::Awake();
}

void ArcherRole::SetUpperBodyAngle(float angle) {
    if (IsDead) return;
    TurnClamped(UpperTrans.Get(), angle);
}

void ArcherRole::Attack(bool isPlayer, float force) {
    if (IsDead || !WeaponTrans) return;
    WeaponManager::Instance().CreateArrow(WeaponTrans.Get(), force, isPlayer, this);
}

void ArcherRole::SetStatus(bool isDead) {
    if (isDead && BowLine) {
        ReparentToPart(BowLine->GetObject(), 3);
        BowLine->SetEnabled(false);
    }
    RoleBase::SetStatus(isDead);
    // Tested after the base call; a bow already released has an empty reference and is not moved.
    if (isDead && WeaponTrans) ReparentToPart(WeaponTrans.Get(), 5);
}

void ArcherRole::ReleaseWeapon() {
    if (!WeaponTrans) return;
    Drop(WeaponTrans.Get(), 5);
    // Emptying the reference makes a second release return at once and stops Attack from making
    // arrows.
    WeaponTrans.Reset();
    if (BowLine) Drop(BowLine->GetObject(), 3);
}
