#pragma once
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace eng {

class Object;

// A bone is an object below the skeleton, found by path.
struct SkeletonBone {
    std::string name;
    std::string path;
    Ref<Object> object;  // bound from `path`
};

// A polygon in its bone's local space. The skeleton keeps it on a trigger collider of the child
// "[BoundingBox]<name>" of the bone, so it follows the bone.
struct SkeletonBoundingBox {
    std::string name;
    std::vector<Vec2> points;
    std::string tag;    // empty: the bone's
    std::string layer;  // empty: the bone's
};

// What hangs on a bone: a picture (the object at `path`, for sprite, colour and active keys) and
// its bounding boxes.
struct SkeletonSlot {
    std::string name;
    std::string bone;
    std::string path;  // empty when the slot shows nothing
    std::vector<SkeletonBoundingBox> boundingBoxes;
};

}  // namespace eng
