/*
 * Passes two animation messages on to the reward panel, and drops them when there is none. They
 * are registered by name, so the names in Describe must match those the animation sends.
 */
#include "game/rewards/BoxRewardCell.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/rewards/BoxRewardControl.h"

ENG_COMPONENT(BoxRewardCell)

void BoxRewardCell::Describe(eng::Fields<BoxRewardCell>& f) {
    f.Message("PlayAnimMiddle", &BoxRewardCell::PlayAnimMiddle);
    f.Message("PlayAnimEnd", &BoxRewardCell::PlayAnimEnd);
}

void BoxRewardCell::PlayAnimMiddle() {
    if (BoxRewardControl::Instance) BoxRewardControl::Instance->PlayAnimMiddle();
}

void BoxRewardCell::PlayAnimEnd() {
    if (BoxRewardControl::Instance) BoxRewardControl::Instance->PlayAnimEnd();
}
