#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
class SkeletonAnimation;
}

// Keeps trigger colliders on the bounding boxes of one bone of the combatant's skeleton, so
// that weapons hit what the animation shows.
class SkeletonBoundingBoxFollow : public eng::Component {
public:
    // The bone object followed.
    eng::Ref<eng::Object> UtilityBone;
    // Slot name -> its bounding boxes on the followed bone; empty until found.
    std::map<std::string, std::vector<eng::SkeletonBoundingBox>> boundingBoxTable;

    void Init();
    void LateUpdate() override;
    static void Describe(eng::Fields<SkeletonBoundingBoxFollow>& f);

    static constexpr const char* kBoxPrefix = "[BoundingBox]";

private:
    eng::SkeletonAnimation* Skeleton() const;
};
