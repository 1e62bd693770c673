#pragma once
#include "engine/assets/SpriteTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Tintable.h"

namespace eng {

// Draws one sprite at its object, tinted, optionally flipped and resized (simple draw mode).
class SpriteRenderer : public Renderer, public Tintable, public SpriteTarget {
public:
    const Sprite* GetSprite() const override { return _sprite; }
    void SetSprite(const Sprite* sprite) override { _sprite = sprite; }
    Color Tint() const override { return _color; }
    void SetTint(Color color) override { _color = color; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    // Zero uses the sprite's own size in units.
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { _size = size; }
    Vec2 DrawnSize() const;
    // Normalised, from the sprite's bottom-left; the object's position sits there.
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot) { _pivot = pivot; }

    void Draw(RenderDevice& device, const View& view) override;

    static void Describe(Fields<SpriteRenderer>& f);

private:
    const Sprite* _sprite = nullptr;
    Color _color = Color::White();
    bool _flipX = false, _flipY = false;
    Vec2 _size{};
    Vec2 _pivot{0.5f, 0.5f};
};

}  // namespace eng
