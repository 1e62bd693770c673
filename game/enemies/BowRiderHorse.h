#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

class BowRiderControl;
class RoleBase;
class WeaponBase;

// The rider's horse takes two blows from projectiles other than its rider's, one per projectile;
// the second brings it down.
class BowRiderHorse : public eng::Component {
public:
    eng::Ref<BowRiderControl> BowRiderContrl;
    eng::Ref<RoleBase> Role;

    int Count() const { return _count; }
    // A projectile reached the horse.
    void HitBy(WeaponBase* weapon);

    void Awake() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    static void Describe(eng::Fields<BowRiderHorse>& f);

private:
    int _count = 2;
    std::vector<eng::Ref<WeaponBase>> _weaponList;
};
