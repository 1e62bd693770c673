#pragma once
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace eng {

class Object;
struct Sprite;

enum class AnimProperty { Position, Rotation, Scale, Active, Sprite, Color };
enum class AnimInterpolation { Linear, Step };

// One key: a time and a value; which member holds the value depends on the curve's property.
struct AnimationKey {
    float time = 0;
    Vec3 vector{};
    Color color{};
    bool flag = false;
    const Sprite* sprite = nullptr;
};

// Keys on one property of one object below the animated root.
struct AnimationCurve {
    std::string path;  // below the root; "" is the root itself
    AnimProperty property = AnimProperty::Position;
    AnimInterpolation interpolation = AnimInterpolation::Linear;
    // Vectors written with two numbers keep the object's own z; a single rotation number is
    // the 2D angle and keeps x and y.
    int components = 3;
    std::vector<AnimationKey> keys;  // sorted by time

    bool Discrete() const {
        return interpolation == AnimInterpolation::Step || property == AnimProperty::Active ||
               property == AnimProperty::Sprite;
    }
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }
    // Writes the value at `time` to `target` (the object at `path`), if it still exists, moved
    // `weight` of the way from what it shows now (1 writes it outright).
    void Apply(const Ref<Object>& target, float time, float weight) const;
};

}  // namespace eng
