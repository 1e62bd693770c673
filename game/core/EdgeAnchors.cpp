/*
 * Moves scenery by the offsets AdjustScreenControl holds, which must therefore be worked out
 * before these components start. The shift is added to the current local position, so a second
 * Start would move the object twice.
 */
#include "game/core/EdgeAnchors.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/AdjustScreenControl.h"

ENG_COMPONENT(AdjustBgDown)
ENG_COMPONENT(AdjustLeftMountain)
ENG_COMPONENT(AdjustRightMountain)

namespace {

void Shift(eng::Object& o, float dx, float dy) {
    eng::Vec3 p = o.LocalPosition();
    o.SetLocalPosition({p.x + dx, p.y + dy, p.z});
}

// Without an AdjustScreenControl the offset is 0 and the object stays where it was placed.
float W() { return AdjustScreenControl::Instance() ? AdjustScreenControl::Instance()->OffsetWidthHalf() : 0; }
float H() { return AdjustScreenControl::Instance() ? AdjustScreenControl::Instance()->OffsetHeightHalf() : 0; }

}  // namespace

void AdjustBgDown::Start() { Shift(*GetObject(), 0, -H()); }
void AdjustLeftMountain::Start() { Shift(*GetObject(), W() / 2, 0); }
void AdjustRightMountain::Start() { Shift(*GetObject(), W(), 0); }
