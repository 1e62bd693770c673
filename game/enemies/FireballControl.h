#pragma once
#include "engine/scene/Fields.h"
#include "engine/time/Routine.h"
#include "game/enemies/RoleControlBase.h"

class FireballRole;

// The fire and ice mages' will: after a pause it picks a small elevation, solves the force of a
// cast that drops onto the player and casts; the flickering kind then teleports to another column.
class FireballControl : public RoleControlBase {
public:
    bool IsIceball = false;

    void HitAction() override;
    void GameFailAction() override;

    void DelayStart();
    // The cast left the staff: the teleport runs now.
    void AttackComplete();
    // The teleport is over (or there is none): the next cast begins.
    void StartNextAttack();

    // The force of a cast at `angle` degrees above level onto a target dx to the left and dy
    // below the staff, under gravity g: a level cast falls from the drop height alone.
    static float CastForce(float g, float dx, float dy, int angle);

    float Power() const { return _power; }
    bool IsAttacking() const { return _isAttacking; }
    bool IsFlicking() const { return _isFlicking; }
    bool IsStartShoot() const { return _isStartShoot; }

    void Awake() override;
    void Start() override;
    static void Describe(eng::Fields<FireballControl>& f);

private:
    void StartShooting();
    eng::Routine Shooting();
    void FindAngleAndCast();

    eng::Ref<eng::Object> _target;
    float _power = 0;
    eng::Ref<FireballRole> _role;
    bool _isStartShoot = false;
    bool _isAttacking = false;
    bool _isFlicking = false;
};
