#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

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

    static void Describe(eng::Fields<WeaponBase>& f);

protected:
    eng::Ref<RoleBase> _role;
    int _damage = 51;
};
