/*
 * Starts a routine whenever the object is enabled, which waits for the time set in the template
 * and then deactivates the object.
 */
#include "game/ui/AutoActiveFalse.h"

#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(AutoActiveFalse)

void AutoActiveFalse::Describe(eng::Fields<AutoActiveFalse>& f) { f.Field("AutoTime", &AutoActiveFalse::AutoTime); }

void AutoActiveFalse::OnEnable() { StartRoutine(HideLater()); }

eng::Routine AutoActiveFalse::HideLater() {
    co_await eng::WaitSeconds(AutoTime);
    GetObject()->SetActive(false);
}
