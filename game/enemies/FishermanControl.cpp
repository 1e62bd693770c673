/*
 * Fills in the fisherman's share of the entrance: a start point below the screen, water shown
 * during the rise, and the start-up once the move ends.
 */
#include "game/enemies/FishermanControl.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/layout/AdjustScreenControl.h"

ENG_COMPONENT(FishermanControl)

void FishermanControl::Describe(eng::Fields<FishermanControl>& f) {
    f.Inherit<CasterControl>()
        .Field("WateringObj1", &FishermanControl::WateringObj1)
        .Field("WateringObj2", &FishermanControl::WateringObj2)
        .Message("MoveEndHandler", &FishermanControl::MoveEndHandler);
}

eng::Vec3 FishermanControl::EntranceStart(eng::Vec3 placed) const {
    // Only y changes, so he rises straight up to his place: a height of 1000 starts him at -680.
    return {placed.x, -AdjustScreenControl::TrueHeight() * 0.5f - 180, placed.z};
}

void FishermanControl::OnEntranceBegin() {
    ShowWatering(false);
    // One frame later, once he stands at the start of the rise.
    InvokeFunction([this] { ShowWatering(true); }, 0.0f);
}

void FishermanControl::MoveEndHandler() { StartUpAfterArrival(); }

void FishermanControl::RoleDeadAction() {
    CasterEntranceControl::RoleDeadAction();
    // He can die while still rising, so the water is hidden here too.
    ShowWatering(false);
}

void FishermanControl::ShowWatering(bool isShow) {
    for (eng::Object* water : {WateringObj1.Get(), WateringObj2.Get()})
        if (water) water->SetActive(isShow);
}
