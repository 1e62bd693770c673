/*
 * Passes a width share of 1, so an extra half-width of 240 moves the object 240 right.
 */
#include "game/layout/AdjustRightMountain.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/layout/ScreenOffsetShift.h"

ENG_COMPONENT(AdjustRightMountain)

void AdjustRightMountain::Start() { ShiftByScreenOffset(*GetObject(), 1, 0); }
