#pragma once
#include "game/enemies/SwordmanControl.h"

class Shield;

// A swordman behind a shield that takes two blows: slow while it holds, at full pace once it
// is knocked away.
class SwordmanShieldControl : public SwordmanControl {
public:
    static constexpr float _MoveSpeedDefaultSlow = -180;
    static constexpr int kShieldHits = 2;

    eng::Ref<::Shield> ShieldOwn;

    // The shield broke.
    virtual void ShieldFallDown();

    static void Describe(eng::Fields<SwordmanShieldControl>& f);

protected:
    void OnStart() override;
    // The slow gait and the shield's two hits, with this behaviour told when it breaks.
    void TakeUpShield();
};
