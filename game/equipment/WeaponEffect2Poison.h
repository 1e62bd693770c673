#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

class RoleBase;

// A poison on a combatant: five ticks of 10, one a second, then the visual goes. It harms only
// while a battle runs, and never a body that is already dead.
class WeaponEffect2Poison : public eng::Component {
public:
    void SetEffect(RoleBase* role);

    int EffectCount() const { return _effectCount; }
    bool IsEffecting() const { return _isEffecting; }

    void Update() override;
    static void Describe(eng::Fields<WeaponEffect2Poison>&) {}

private:
    void Tick();

    double _effectTime = 0;
    eng::Ref<RoleBase> _roleBase;
    int _effectCount = 0;
    bool _isEffecting = false;
};
