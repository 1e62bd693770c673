#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonData.h"

namespace eng {

// Template JSON of a skeleton's bones and slots; each throws BindError at the first bad value.
//   "Bones": [{"Name": "head", "Path": "Body/Neck/Head"}]        (Path defaults to Name)
//   "Slots": [{"Name": "head", "Bone": "head", "Path": "Body/Neck/Head/Face",
//              "BoundingBoxes": [{"Name": "weak", "Points": [[-20, -20], [20, -20], [0, 30]],
//                                 "Tag": "SuperBossWeakness"},
//                                {"Name": "jaw", "Size": [80, 40], "Offset": [30, 0]}]}]
// A box given by Size (and Offset) is read as its four corners.
std::vector<SkeletonBone> ReadSkeletonBones(const nlohmann::json& j);
std::vector<SkeletonSlot> ReadSkeletonSlots(const nlohmann::json& j);

}  // namespace eng
