#pragma once
#include "game/equipment/WeaponEffectBase.h"

// Weapon 10: whatever the spear strikes, two more come down on that point from the screen's
// edges, one from below and one from above.
class WeaponEffect10 : public WeaponEffectBase {
public:
    const eng::Template* HitEffectPrefab = nullptr;  // the flash at the struck point

    void HitEnemy(eng::Collider2D& other, RoleBase* roleBase) override;
    void HitOther(eng::Collider2D& other, RoleBase* roleBase) override;
    void HitSuperBoss(eng::Collider2D& other, SuperBossBase* bossBase, int damage) override;

    // Where the two extra spears start, for a strike at p on a screen of width w and height h,
    // given the two random x draws (the first from -500 to w/2 - 101, the second from
    // 100 - w/2 to w/2 - 101). Each keeps at least 150 off the struck point sideways.
    static eng::Vec2 FirstStart(eng::Vec2 p, float h, int x);
    static eng::Vec2 SecondStart(eng::Vec2 p, float h, int x);

    static void Describe(eng::Fields<WeaponEffect10>& f);

private:
    void CallInSpears();
    void LaunchAt(eng::Vec2 from, eng::Vec2 target);
};
