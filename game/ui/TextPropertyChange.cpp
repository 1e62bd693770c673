/*
 * Copies the RaycastTarget field from the template to the text beside it in Start; without a text
 * element nothing happens.
 */
#include "game/ui/TextPropertyChange.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

ENG_COMPONENT(TextPropertyChange)

void TextPropertyChange::Describe(eng::Fields<TextPropertyChange>& f) {
    f.Field("RaycastTarget", &TextPropertyChange::RaycastTarget);
}

void TextPropertyChange::Start() {
    if (auto* text = GetComponent<eng::Text>()) text->SetRaycastTarget(RaycastTarget);
}
