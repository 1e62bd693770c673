/*
 * Combines the canvas groups on an object and its ancestors into one alpha or one yes-or-no
 * answer. The three lookups share an upward walk and cache nothing, so a changed group counts at
 * the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/ComponentRegistry.h"

namespace eng {

ENG_COMPONENT(CanvasGroup)

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
    f.Field("Alpha", &CanvasGroup::Alpha);
    f.Field("Interactable", &CanvasGroup::Interactable);
    f.Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts);
    f.Field("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
}

// Visits the enabled groups from `object` upwards until one ignores its parents.
template <class Visit>
static void ForEachGroup(const Object& object, Visit visit) {
    for (const Object* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            // A disabled group is skipped whole; its IgnoreParentGroups does not end the walk
            // either.
            if (!g->Enabled()) continue;
            visit(*g);
            // Only noted here, so the other groups on this object still count, whatever their
            // order.
            stop = stop || g->IgnoreParentGroups;
        }
        if (stop) return;
    }
}

float CanvasGroup::AlphaOf(const Object& object) {
    float alpha = 1;
    // Nested groups of 0.5 and 0.5 give 0.25; with no group the result stays 1.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha; });
    return alpha;
}

bool CanvasGroup::InteractableOf(const Object& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.Interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsOf(const Object& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.BlocksRaycasts; });
    return on;
}

}  // namespace eng
