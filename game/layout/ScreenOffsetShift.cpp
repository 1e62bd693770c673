/*
 * Adds the given shares to the object's current local position, so a second call would shift it
 * again. Without a fit both extras are 0 and the object stays put.
 */
#include "game/layout/ScreenOffsetShift.h"

#include "engine/scene/Object.h"
#include "game/layout/AdjustScreenControl.h"

void ShiftByScreenOffset(eng::Object& o, float widthShare, float heightShare) {
    const AdjustScreenControl* fit = AdjustScreenControl::Instance();
    const float w = fit ? fit->OffsetWidthHalf() : 0;
    const float h = fit ? fit->OffsetHeightHalf() : 0;
    eng::Vec3 p = o.LocalPosition();
    o.SetLocalPosition({p.x + w * widthShare, p.y + h * heightShare, p.z});
}
