#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
class Animator;
}
class RoleBase;

// A combatant's behaviour: it decides when to aim and attack, and its body reports hits, the
// lost helmet, the slow-down and the death back through these.
class RoleControlBase : public eng::Component {
public:
    // In slot order.
    virtual void HitAction();
    // The helmet was knocked off: no attack starts for 2 s.
    virtual void HelmetFlyAction();
    virtual void RoleDeadAction();
    // The player lost: this enemy celebrates and does nothing else.
    virtual void GameFailAction();
    // The slow-down buff begins (true) or ends (false).
    virtual void BuffChange(bool isStart);

    void DelayNoStun();

    bool IsStunned() const { return _isStunned; }
    bool IsPlaySuccessAction() const { return _isPlaySuccessAction; }
    bool IsSpeedDown() const { return _isSpeedDown; }
    eng::Object* AngryEffectObj() const { return _angryEffectObj.Get(); }

    void Awake() override;
    static void Describe(eng::Fields<RoleControlBase>& f);

protected:
    // The body and animator on this object; null when the template has none.
    RoleBase* Body() const;
    eng::Animator* Anim() const;
    void RemoveAngryEffect();
    // What the ranged enemies aim at: the player's head, or the player when it has none.
    static eng::Object* PlayerTarget();
    // The gravity a projectile with this scale falls with, positive.
    float FallOf(float gravityScale) const;
    // The pause before the next shot: shorter once the body is badly hurt.
    float ShotWait() const;
    // After the stun: a behaviour whose hit reaction waits for an animation starts again here.
    virtual void OnStunEnd() {}

    bool _isStunned = false;
    eng::Ref<eng::Object> _angryEffectObj;
    bool _isPlaySuccessAction = false;
    bool _isSpeedDown = false;
};
