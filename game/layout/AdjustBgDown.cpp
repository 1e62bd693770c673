/*
 * Passes a height share of -1, so an extra half-height of 200 moves the object 200 down.
 */
#include "game/layout/AdjustBgDown.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/layout/ScreenOffsetShift.h"

ENG_COMPONENT(AdjustBgDown)

void AdjustBgDown::Start() { ShiftByScreenOffset(*GetObject(), 0, -1); }
