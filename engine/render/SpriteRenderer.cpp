/*
 * Passes one sprite with its size, pivot, flips and colour to a WorldQuad, which does the placing,
 * and skips sprites that are missing or have no alpha.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/Sprite.h"
#include "engine/render/WorldQuad.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng {

ENG_COMPONENT(SpriteRenderer)

Vec2 SpriteRenderer::DrawnSize() const {
    // Only zero on both axes selects the sprite's own size; {100, 0} is returned as it stands, and
    // its zero height then draws nothing.
    if (_size.x != 0 || _size.y != 0 || !_sprite) return _size;
    return _sprite->Size();
}

void SpriteRenderer::Draw(RenderDevice& device, const View& view) {
    if (!_sprite || _color.a <= 0) return;
    WorldQuad quad;
    quad.sprite = _sprite;
    quad.size = DrawnSize();
    quad.pivot = _pivot;
    quad.flipX = _flipX;
    quad.flipY = _flipY;
    quad.color = _color;
    quad.Draw(device, view, *GetObject());
}

void SpriteRenderer::Describe(Fields<SpriteRenderer>& f) {
    f.Inherit<Renderer>();
    f.Field("Sprite", &SpriteRenderer::_sprite);
    f.Field("Color", &SpriteRenderer::_color);
    f.Field("FlipX", &SpriteRenderer::_flipX);
    f.Field("FlipY", &SpriteRenderer::_flipY);
    f.Field("Size", &SpriteRenderer::_size);
    f.Field("Pivot", &SpriteRenderer::_pivot);
}

}  // namespace eng
