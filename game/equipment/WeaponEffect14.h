#pragma once
#include "game/equipment/WeaponEffectBase.h"

// Weapon 14: after a head shot the next throw releases a sweeping wave of fire where it strikes.
class WeaponEffect14 : public WeaponEffectBase {
public:
    const eng::Template* EffectPrefab = nullptr;  // the wave, carrying WeaponEffect14Special

    void JudgeEffect() override;
    void HitEnemy(eng::Collider2D& other, RoleBase* roleBase) override;
    void HitOther(eng::Collider2D& other, RoleBase* roleBase) override;
    void HitSuperBoss(eng::Collider2D& other, SuperBossBase* bossBase, int damage) override;
    void HitSuperBossProtect(eng::Collider2D& other, SuperBossBase* bossBase) override;

    static void Describe(eng::Fields<WeaponEffect14>& f);

private:
    void ReleaseWave();
};
