#pragma once
#include "engine/scene/Math.h"

namespace eng {

// Something drawn with a colour and alpha that tweens can fade: sprites, images, texts,
// canvas groups (which keep only the alpha).
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color Tint() const = 0;
    virtual void SetTint(Color color) = 0;
};

}  // namespace eng
