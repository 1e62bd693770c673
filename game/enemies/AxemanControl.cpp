/*
 * Places the axe thrower off screen for his walk in, and begins the shared start-up once he
 * arrives.
 */
#include "game/enemies/AxemanControl.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/layout/AdjustScreenControl.h"

ENG_COMPONENT(AxemanControl)

void AxemanControl::Describe(eng::Fields<AxemanControl>& f) {
    f.Inherit<CasterControl>()
        .Message("MoveEndHandler", &AxemanControl::MoveEndHandler)
        .Message("HitDelayCanMove", &AxemanControl::HitDelayCanMove);
}

eng::Vec3 AxemanControl::EntranceStart(eng::Vec3 placed) const {
    // On a width of 1920 he starts at x = 1060.
    return {AdjustScreenControl::TrueWidth() * 0.5f + 100, placed.y, placed.z};
}

void AxemanControl::MoveEndHandler() { StartUpAfterArrival(); }
