/*
 * Passes the message OpenAnimEnd on to the reward panel, and drops it when no panel instance
 * exists.
 */
#include "game/rewards/BoxRewardOpen.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/rewards/BoxRewardControl.h"

ENG_COMPONENT(BoxRewardOpen)

void BoxRewardOpen::Describe(eng::Fields<BoxRewardOpen>& f) { f.Message("OpenAnimEnd", &BoxRewardOpen::OpenAnimEnd); }

void BoxRewardOpen::OpenAnimEnd() {
    if (BoxRewardControl::Instance) BoxRewardControl::Instance->OpenAnimEnd();
}
