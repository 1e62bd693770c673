#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Math.h"

class RoleBase;

// Every projectile: its thrower and the damage it deals.
class WeaponBase : public eng::Component {
public:
    // Set in the templates: a fixed weapon survives meeting an enemy fireball.
    bool IsFixed = false;

    RoleBase* Role() const;
    void SetRole(RoleBase* role);
    int Damage() const { return _damage; }
    // Finished: stuck, bounced off or spent; it reacts to nothing more.
    virtual bool IsAttack() const { return false; }

    // A miss that has fallen far below the field or flown far past its sides goes, the
    // player's spears as well as the enemies' shots.
    void LateUpdate() override;

    // World bounds well outside any screen: past them nothing can come back into play.
    static constexpr float kLowestY = -2000;
    static constexpr float kFarthestX = 3000;
    static bool IsOffField(eng::Vec3 pos);

    static void Describe(eng::Fields<WeaponBase>& f);

protected:
    eng::Ref<RoleBase> _role;
    int _damage = 51;
};
