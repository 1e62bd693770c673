#pragma once
#include "game/battle/WeaponBase.h"

namespace eng {
class Collider2D;
struct Template;
}  // namespace eng

// A bubble the bubble mage blows to an ally: it drifts to the ally and wraps it in a bubble
// shield, or gives the shield to whoever threw the projectile that burst it.
class WeaponBubble : public WeaponBase {
public:
    eng::Ref<eng::Object> SpriteObj;
    eng::Ref<eng::Object> BreakEffectObj;
    const eng::Template* PrefabBubbleProtect = nullptr;

    void Init(RoleBase* role, RoleBase* targetRole);
    bool IsAttack() const override { return _isAttacked; }

    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    static void Describe(eng::Fields<WeaponBubble>& f);

private:
    eng::Vec3 TargetPos() const;
    void Protect(RoleBase& body);
    void Burst();

    eng::Ref<RoleBase> _targetRole;
    eng::Vec3 _startPos{};
    float _startTime = 0;
    float _totalTime = 0;
    bool _isAttacked = false;
};
