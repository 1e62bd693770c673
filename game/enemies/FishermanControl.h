#pragma once
#include "game/enemies/CasterEntranceControl.h"

// The fisherman rises out of the water below the screen, splashing as he comes.
class FishermanControl : public CasterEntranceControl {
public:
    eng::Ref<eng::Object> WateringObj1;
    eng::Ref<eng::Object> WateringObj2;

    void MoveEndHandler() override;
    void RoleDeadAction() override;
    static void Describe(eng::Fields<FishermanControl>& f);

protected:
    eng::Vec3 EntranceStart(eng::Vec3 placed) const override;
    void OnEntranceBegin() override;

private:
    void ShowWatering(bool isShow);
};
