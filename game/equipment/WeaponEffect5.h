/*
 * Routes both strike hooks into one private payout, so an enemy and a super boss are worth the
 * same.
 */
#pragma once
#include "game/equipment/WeaponEffectBase.h"

// Weapon 5: two extra gold on a strike.
class WeaponEffect5 : public WeaponEffectBase {
public:
    void HitEnemy(eng::Collider2D& other, RoleBase* roleBase) override;
    void HitSuperBoss(eng::Collider2D& other, SuperBossBase* bossBase, int damage) override;

    static void Describe(eng::Fields<WeaponEffect5>& f) { f.Inherit<WeaponEffectBase>(); }

private:
    void GiveGold();
};
