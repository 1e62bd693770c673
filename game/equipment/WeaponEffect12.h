#pragma once
#include "engine/time/Routine.h"
#include "game/equipment/WeaponEffectBase.h"

// Weapon 12: lightning comes down at the struck combatant's feet and hits everyone near it.
class WeaponEffect12 : public WeaponEffectBase {
public:
    const eng::Template* EffectPrefab = nullptr;  // the bolt

    void HitEnemy(eng::Collider2D& other, RoleBase* roleBase) override;
    void HitOther(eng::Collider2D& other, RoleBase* roleBase) override;

    // The bolt at point: 200 to every combatant within reach but the thrower and the player.
    void Strike(eng::Vec3 point);

    static void Describe(eng::Fields<WeaponEffect12>& f);

private:
    void StartStrike(RoleBase* roleBase);
    eng::Routine StrikeRole(eng::Ref<RoleBase> role, eng::Ref<eng::Object> floor, eng::Vec3 point);
};
