#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Math.h"

namespace eng {
class Collider2D;
struct Template;
}
class RoleBase;
class SuperBossBase;
class WeaponSpear;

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

    // An enemy killed by an effect's own damage: kill gold, a defeat, the ragdoll and the
    // wave manager told, as for a spear kill.
    static void CountKill(RoleBase& role);
    // The effects' visuals: made at the top of the scene (or under parent), removed after
    // lifetime seconds (never when negative).
    static eng::Object* CreateVisual(const eng::Template* tmpl, eng::Vec3 pos, float angle, float lifetime,
                                     eng::Object* parent = nullptr);

    static void Describe(eng::Fields<WeaponEffectBase>& f);

protected:
    // A spear that sticks loses its glow on impact; a piercing one keeps it.
    void KeepGlowOnlyIfThrough();
    void ShowGlow(bool show);

    WeaponSpear* Spear() const;
    RoleBase* Thrower() const;
    eng::Vec3 SpearPos() const;
    float SpearSpeed() const;
    // A new player spear of this weapon from pos along angle degrees, at the thrown spear's scale.
    WeaponSpear* LaunchSpear(eng::Vec3 pos, float angle, float force, RoleBase* thrower);

    bool _isHasEffect = false;
};
