#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
struct Template;
}

// The coin shower: coins burst around a point, then fly to the gold counter.
class GoldLevelEffect : public eng::Component {
public:
    const eng::Template* GoldObj = nullptr;  // one coin, made once per coin

    void Init(eng::Vec3 pos, int count);

    static void Describe(eng::Fields<GoldLevelEffect>& f);
};
