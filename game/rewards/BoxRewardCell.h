#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

// On the large reveal cell: its animation's middle and end reach the reward panel.
class BoxRewardCell : public eng::Component {
public:
    void PlayAnimMiddle();
    void PlayAnimEnd();

    static void Describe(eng::Fields<BoxRewardCell>& f);
};
