#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
class Collider2D;
}
class RoleBase;
class SuperBossBase;

// A player weapon's special effect, on its spear template. The spear asks once per throw
// whether the effect fires and calls the hooks as it strikes.
class WeaponEffectBase : public eng::Component {
public:
    int Id = 1;
    eng::Ref<eng::Object> EffectHasObj;  // the glow of a spear that carries its effect
    bool IsThrough = false;

    // In slot order.
    virtual void JudgeEffect();
    virtual int DamageChange(int damage);
    virtual void HitEnemy(eng::Collider2D& other, RoleBase* roleBase);
    virtual void HitEnemyDead(eng::Collider2D& other, RoleBase* roleBase);
    virtual void HitOther(eng::Collider2D& other, RoleBase* roleBase);
    virtual void SetNotEffect();
    virtual void HitSuperBoss(eng::Collider2D& other, SuperBossBase* bossBase, int damage);
    virtual void HitSuperBossProtect(eng::Collider2D& other, SuperBossBase* bossBase);

    bool IsHasEffect() const { return _isHasEffect; }

    static void Describe(eng::Fields<WeaponEffectBase>& f);

protected:
    // A spear that sticks loses its glow on impact; a piercing one keeps it.
    void KeepGlowOnlyIfThrough();
    void ShowGlow(bool show);

    bool _isHasEffect = false;
};
