#pragma once
#include "engine/scene/Math.h"

namespace eng {

// A rotation-scale-translation as three basis columns and an origin, so a world pose
// composes once per change instead of walking the parents for every point.
struct Affine {
    Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    Vec3 origin{};

    static Affine FromTRS(Vec3 position, Quat rotation, Vec3 scale) {
        return {rotation.Rotate({scale.x, 0, 0}), rotation.Rotate({0, scale.y, 0}),
                rotation.Rotate({0, 0, scale.z}), position};
    }
    Vec3 Linear(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
    Vec3 Apply(Vec3 v) const { return Linear(v) + origin; }
    // This pose after `local`: points go through `local` first.
    Affine Then(const Affine& local) const {
        return {Linear(local.x), Linear(local.y), Linear(local.z), Apply(local.origin)};
    }
};

}  // namespace eng
