#pragma once
#include "game/equipment/WeaponEffectBase.h"

// Weapon 7: 0.2 s after the throw the spear fans out into three, 15 degrees apart. The two
// new ones never split again.
class WeaponEffect7 : public WeaponEffectBase {
public:
    const eng::Template* EffectPrefab = nullptr;  // the burst at the split

    void JudgeEffect() override;
    void HitEnemy(eng::Collider2D& other, RoleBase* roleBase) override;
    void HitOther(eng::Collider2D& other, RoleBase* roleBase) override;
    void SetNotEffect() override;
    void HitSuperBoss(eng::Collider2D& other, SuperBossBase* bossBase, int damage) override;
    void HitSuperBossProtect(eng::Collider2D& other, SuperBossBase* bossBase) override;

    void Awake() override;
    static void Describe(eng::Fields<WeaponEffect7>& f);

private:
    void RealizeEffect();

    bool _isHitSomething = false;
};
