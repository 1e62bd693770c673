#pragma once
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Random.h"
#include "engine/tween/TweenState.h"

namespace eng {

// Shakes an object's position about where it stood when the shake began, and puts it back
// there exactly at the end. The path is drawn when the shake is made, from the given source
// of randomness, so a seed replays it.
class ShakeTween : public TweenState {
public:
    struct Options {
        float duration = 1;
        Vec3 strength{1, 1, 0};
        int vibrato = 10;         // shakes per second
        float randomness = 90;    // degrees a shake may turn away from the opposite of the last
        bool fadeOut = true;      // shakes shrink towards the end
    };

    ShakeTween(Object* object, const Options& options, Random& random);

protected:
    void Begin() override;
    void Render(double from, double to) override;

private:
    Vec3 OffsetAt(float progress) const;

    Ref<Object> _object;
    std::vector<Vec3> _points;  // offsets, starting and ending at zero
    Vec3 _start{};
};

}  // namespace eng
