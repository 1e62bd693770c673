#pragma once
#include <string>

#include "engine/anim/AnimationClip.h"

namespace eng {

// One animation playing, or queued, on a track of a SkeletonAnimation.
struct TrackEntry {
    int trackIndex = 0;
    const AnimationClip* animation = nullptr;
    bool loop = false;
    // Queued entries start once the entry before them has played this long (seconds of its
    // track time); see SkeletonAnimation::AddAnimation.
    float delay = 0;
    double trackTime = 0;  // seconds played; negative while waiting to begin
    float timeScale = 1;

    const std::string& Name() const { return animation->name; }
    float Duration() const { return animation->length; }
    bool IsComplete() const { return trackTime >= animation->length; }
};

}  // namespace eng
