#pragma once
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Tintable.h"

namespace eng {

class UiPainter;

// Base of the UI's visible elements (images, texts): a colour, and whether presses stop on
// it. The element's rectangle comes from its RectTransform.
class Graphic : public Component, public Tintable {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    Color Tint() const override { return _color; }
    void SetTint(Color color) override { _color = color; }

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    // Set by buttons for their pressed and disabled looks; multiplies the colour.
    void SetStateTint(Color tint) { _stateTint = tint; }
    Color StateTint() const { return _stateTint; }

    Rect LocalRect() const;
    // The colour to draw with: own colour, state tint and the canvas groups' alpha.
    Color DrawColor() const;

    // Whether a point in the element's local space lands on it.
    virtual bool HitTest(Vec2 local) const;
    virtual void Draw(UiPainter& painter) = 0;

    static void Describe(Fields<Graphic>& f);

private:
    Color _color = Color::White();
    Color _stateTint = Color::White();
    bool _raycastTarget = true;
};

}  // namespace eng
