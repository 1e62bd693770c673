#pragma once

namespace eng {

struct Sprite;

// Something that shows one sprite and lets animations swap it: sprite renderers, UI images.
class SpriteTarget {
public:
    virtual ~SpriteTarget() = default;
    virtual const Sprite* GetSprite() const = 0;
    virtual void SetSprite(const Sprite* sprite) = 0;
};

}  // namespace eng
