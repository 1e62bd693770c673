#pragma once
#include "engine/scene/Fields.h"
#include "engine/time/Routine.h"
#include "game/enemies/RoleControlBase.h"

class BubbleMageRole;

// The bubble mage's will: every few seconds it blows a bubble to the first ally without one,
// or to itself when every ally has one.
class BubbleMageControl : public RoleControlBase {
public:
    eng::Ref<BubbleMageRole> Role;

    void HitAction() override;

    void DelayStart();
    // The ally the next bubble goes to.
    RoleBase* FindAnglePowerAndAttack();
    void AttackAnimEnd();

    bool IsStartShoot() const { return _isStartShoot; }

    void Awake() override;
    void Start() override;
    static void Describe(eng::Fields<BubbleMageControl>& f);

private:
    void StartShooting();
    eng::Routine Shooting();

    bool _isStartShoot = false;
};
