#pragma once
#include "engine/assets/SpriteTarget.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

namespace eng {

// A sprite or a plain colour over the element's rectangle. A filled image shows only the
// part its fill amount gives: a bar (horizontal, vertical) or a clock sweep (radial). A sliced
// image stretches between its border, so a panel of any size keeps the sprite's corners.
class Image : public Graphic, public SpriteTarget {
public:
    const Sprite* GetSprite() const override { return _sprite; }
    void SetSprite(const Sprite* sprite) override { _sprite = sprite; }

    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Horizontal;
    FillOrigin Origin = FillOrigin::Bottom;  // horizontal fills read it as Left
    bool Clockwise = true;
    bool PreserveAspect = false;  // not for sliced images, which always fill the rectangle
    ImageBorder Border;           // sliced: the corners' reach, in sprite units
    bool FillCenter = true;       // sliced: false leaves the middle empty, a frame only

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }

    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();
    // The rectangle actually covered (the aspect-fitted one when asked for).
    Rect DrawRect() const;

    void Draw(UiPainter& painter) override;

    static void Describe(Fields<Image>& f);

private:
    const Sprite* _sprite = nullptr;
    float _fillAmount = 1;
};

}  // namespace eng
