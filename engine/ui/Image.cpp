/*
 * Draws a sprite or plain colour whole, partly filled or sliced. Draw takes its rectangle from
 * DrawRect and its colour from Graphic, gets any cut shape from ImageFill and hands the result to
 * the painter.
 */
#include "engine/ui/Image.h"

#include "engine/assets/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace eng {

ENG_COMPONENT(Image)

void Image::Describe(Fields<Image>& f) {
    f.Inherit<Graphic>();
    f.Property("Sprite", &Image::SetSprite);
    f.Field("Type", &Image::Type);
    f.Field("FillMethod", &Image::Method);
    f.Field("FillOrigin", &Image::Origin);
    f.Field("FillClockwise", &Image::Clockwise);
    f.Property("FillAmount", &Image::SetFillAmount);
    f.Field("PreserveAspect", &Image::PreserveAspect);
    f.Field("Border", &Image::Border);
    f.Field("FillCenter", &Image::FillCenter);
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    if (auto* rt = GetComponent<RectTransform>()) rt->SetSize(_sprite->Size());
}

Rect Image::DrawRect() const {
    Rect r = LocalRect();
    // Testing the height first keeps the division valid; without a sprite there is no aspect to
    // keep.
    if (PreserveAspect && Type != ImageType::Sliced && _sprite && _sprite->unitHeight > 0)
        return ImageFill::FitAspect(r, _sprite->unitWidth / _sprite->unitHeight);
    return r;
}

void Image::Draw(UiPainter& painter) {
    Rect r = DrawRect();
    Color color = DrawColor();
    // Tested first, so the fill amount has no effect on sliced images. A missing sprite passes a
    // zero size, which yields one whole piece.
    if (Type == ImageType::Sliced) {
        Vec2 spriteSize = _sprite ? _sprite->Size() : Vec2{};
        return painter.DrawPieces(*GetObject(), ImageFill::Sliced(r, spriteSize, Border, FillCenter), _sprite, color);
    }
    if (Type == ImageType::Simple || _fillAmount >= 1) return painter.DrawRect(*GetObject(), r, _sprite, color);
    if (Method == FillMethod::Radial360)
        return painter.DrawFan(*GetObject(), r, _sprite, color, ImageFill::Radial(Origin, Clockwise, _fillAmount));
    Rect uv = ImageFill::Linear(Method, Origin, _fillAmount);
    // Rectangle and texture are cut by the same fractions, so the sprite is uncovered, not
    // squeezed: 200 wide, filled 0.25 from the right, draws 50 units starting at 150.
    painter.DrawRect(*GetObject(), {r.x + uv.x * r.w, r.y + uv.y * r.h, uv.w * r.w, uv.h * r.h}, _sprite, color, uv);
}

}  // namespace eng
