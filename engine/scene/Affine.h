#pragma once
#include "engine/scene/Math.h"

namespace eng {

// A rotation-scale-translation as three basis columns and an origin, so a world pose
// composes once per change instead of walking the parents for every point.
struct Affine {
    Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    Vec3 origin{};

    static Affine FromTRS(Vec3 position, Quat r, Vec3 scale) {
        // The quaternion's rotation matrix, column by column, each column scaled.
        const float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
        const float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
        const float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
        return {Vec3{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)} * scale.x,
                Vec3{2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)} * scale.y,
                Vec3{2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)} * scale.z, position};
    }
    Vec3 Linear(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
    Vec3 Apply(Vec3 v) const { return Linear(v) + origin; }
    // This pose after `local`: points go through `local` first.
    Affine Then(const Affine& local) const {
        return {Linear(local.x), Linear(local.y), Linear(local.z), Apply(local.origin)};
    }
};

}  // namespace eng
