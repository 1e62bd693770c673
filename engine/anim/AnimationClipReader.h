#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"

namespace eng {

class BindContext;

// Reads the clips of an animator or skeleton from template JSON; throws BindError naming the
// clip and curve at fault (unknown property, unsorted keys, a value of the wrong shape ...).
// Paths are bound later, once the object tree exists (AnimationClip::Bind).
//   [{"Name": "Throw", "Length": 0.5, "Loop": false,
//     "Curves": [{"Path": "Arm", "Property": "Rotation", "Interpolation": "Step",
//                 "Keys": [[0, 10], [0.25, 90]]}],
//     "Events": [{"Time": 0.3, "Name": "DelayAttack"}]}]
// Properties: Position, Rotation, Scale ([x, y] or [x, y, z]; a rotation may be one angle),
// Active (true/false), Sprite (a sprite name), Color ("#RRGGBB[AA]" or [r, g, b, a]).
std::vector<AnimationClip> ReadAnimationClips(const nlohmann::json& j, BindContext& ctx);

}  // namespace eng
