#pragma once
#include "game/enemies/CasterEntranceControl.h"

// The axe thrower walks in from beyond the right edge; a hit holds the walk for 0.3 s.
class AxemanControl : public CasterEntranceControl {
public:
    void MoveEndHandler() override;
    static void Describe(eng::Fields<AxemanControl>& f);

protected:
    eng::Vec3 EntranceStart(eng::Vec3 placed) const override;
    bool IsHitPausesMove() const override { return true; }
};
