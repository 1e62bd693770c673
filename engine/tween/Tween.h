#pragma once
#include "engine/tween/TweenHandle.h"

namespace eng {

// Handle to one tween (or to a sequence, seen as a tween). Empty by default.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : TweenHandle(std::move(state)) {}
};

}  // namespace eng
