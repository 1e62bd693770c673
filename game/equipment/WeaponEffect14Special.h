#pragma once
#include <vector>

#include "game/battle/WeaponBase.h"

namespace eng {
struct Template;
}
class RoleBase;

// The sweeping wave of weapon 14: it stretches out over 0.4 s, and every enemy it reaches in
// that time takes 50 once and is poisoned.
class WeaponEffect14Special : public WeaponBase {
public:
    const eng::Template* HitEffectPrefabObj = nullptr;  // the poison

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    static void Describe(eng::Fields<WeaponEffect14Special>& f);

private:
    void EndGrowth();

    std::vector<eng::Ref<RoleBase>> _attackOnceRoleList;
    bool _isGrowing = true;
};
