#pragma once
#include "engine/scene/Fields.h"
#include "engine/time/Routine.h"
#include "game/enemies/RoleControlBase.h"

class HeadMageRole;

// The head mage's will: after a pause it throws the head it holds aloft, level, so that it
// drops onto the player; the next throw waits until that head has landed or burst.
class HeadMageControl : public RoleControlBase {
public:
    eng::Ref<HeadMageRole> Role;

    void HitAction() override;
    void GameFailAction() override;

    void DelayStart();
    // The force of the level throw from the head's start point, asked at the moment it leaves.
    float FindAnglePowerAndAttack();
    // The thrown head is followed: one that flies off the field also ends the throw.
    void HeadThrown(eng::Object* head);
    // The head landed or burst.
    void StartNextAttack();
    // The throw animation ended.
    void AttackAnimEnd();

    float Power() const { return _power; }
    bool IsAttacking() const { return _isAttacking; }
    bool IsStartShoot() const { return _isStartShoot; }

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(eng::Fields<HeadMageControl>& f);

private:
    void StartShooting();
    eng::Routine Shooting();
    void ShowHeldHead(bool show);

    eng::Ref<eng::Object> _target;
    float _power = 0;
    float _gravityScale = 1;
    bool _isStartShoot = false;
    bool _isAttackAnimPlayEnd = true;
    bool _isAttacking = false;
    eng::Ref<eng::Object> _head;  // the head in flight
    bool _isHeadThrown = false;
};
