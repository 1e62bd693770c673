/*
 * Overrides just the two strike hooks; whether the effect fires for a throw is still decided by
 * the base class's JudgeEffect.
 */
#pragma once
#include "game/equipment/WeaponEffectBase.h"

// Weapon 3: a strike heals the thrower.
class WeaponEffect3 : public WeaponEffectBase {
public:
    void HitEnemy(eng::Collider2D& other, RoleBase* roleBase) override;
    void HitSuperBoss(eng::Collider2D& other, SuperBossBase* bossBase, int damage) override;

    static void Describe(eng::Fields<WeaponEffect3>& f) { f.Inherit<WeaponEffectBase>(); }
};
