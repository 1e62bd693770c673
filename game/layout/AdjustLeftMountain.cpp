/*
 * Passes a width share of 0.5, so an extra half-width of 240 moves the object 120 right.
 */
#include "game/layout/AdjustLeftMountain.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/layout/ScreenOffsetShift.h"

ENG_COMPONENT(AdjustLeftMountain)

void AdjustLeftMountain::Start() { ShiftByScreenOffset(*GetObject(), 0.5f, 0); }
