/*
 * Adds a shield to the sword fighter's walk: slow at first, at full pace once the shield reports
 * that it broke.
 */
#include "game/enemies/SwordmanShieldControl.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/equipment/Shield.h"

ENG_COMPONENT(SwordmanShieldControl)

void SwordmanShieldControl::Describe(eng::Fields<SwordmanShieldControl>& f) {
    f.Inherit<SwordmanControl>().Field("ShieldOwn", &SwordmanShieldControl::ShieldOwn);
}

void SwordmanShieldControl::OnStart() {
    // Goes first, because StartMove resets the speed that TakeUpShield then lowers.
    StartMove();
    TakeUpShield();
}

void SwordmanShieldControl::TakeUpShield() {
    _moveSpeed = _MoveSpeedDefaultSlow;
    if (!ShieldOwn) return;
    ShieldOwn->SetHitCount(kShieldHits, false);
    // The callback holds a reference it can test, since the shield may outlive this behaviour.
    eng::Ref<SwordmanShieldControl> self(this);
    ShieldOwn->SetCallback(std::function<void()>([self] {
        if (self) self->ShieldFallDown();
    }));
}

void SwordmanShieldControl::ShieldFallDown() {
    _moveSpeed = _MoveSpeedDefault;
    SetAnimInteger("shield", 1);
}
