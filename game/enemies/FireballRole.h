#pragma once
#include "game/enemies/RoleBase.h"

class FireballControl;
class FlickerControl;

// The fire and ice mages' body: the staff turns to aim.
class FireballRole : public RoleBase {
public:
    bool IsIceball = false;
    eng::Ref<eng::Object> FazhangTrans;

    void SetUpperBodyAngle(float angle) override;
    void Attack(bool isPlayer, float force) override;
    void SetStatus(bool isDead) override;

    // The cast animation's moment of release, with what Attack remembered.
    void DelayAttack();

    void Awake() override;
    static void Describe(eng::Fields<FireballRole>& f);
protected:
    void ReleaseWeapon() override;
    void OnStart() override;
private:
    eng::Ref<FlickerControl> _flickerControl;
    eng::Ref<FireballControl> _fireballControl;
    bool _isPlayer = false;
    float _force = 0;
};
