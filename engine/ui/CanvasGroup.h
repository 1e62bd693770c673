#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Tintable.h"

namespace eng {

// Fades and locks a whole branch of the UI: its alpha multiplies every element below it,
// and it can stop them from taking input. Tweens fade it through the tint's alpha.
class CanvasGroup : public Component, public Tintable {
public:
    float Alpha = 1;
    bool Interactable = true;     // false greys buttons below and ignores their input
    bool BlocksRaycasts = true;   // false lets presses fall through to what lies beneath
    bool IgnoreParentGroups = false;

    Color Tint() const override { return Color::White().WithAlpha(Alpha); }
    void SetTint(Color color) override { Alpha = color.a; }

    // What the groups above `object` (itself included) make of it.
    static float AlphaOf(const Object& object);
    static bool InteractableOf(const Object& object);
    static bool BlocksRaycastsOf(const Object& object);

    static void Describe(Fields<CanvasGroup>& f);
};

}  // namespace eng
