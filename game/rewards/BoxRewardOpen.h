#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

// On the panel's box: the end of its opening animation starts the reveal.
class BoxRewardOpen : public eng::Component {
public:
    void OpenAnimEnd();

    static void Describe(eng::Fields<BoxRewardOpen>& f);
};
