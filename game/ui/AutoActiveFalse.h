#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

// Each time its object is shown, hides it again after AutoTime seconds of game time.
class AutoActiveFalse : public eng::Component {
public:
    float AutoTime = 1;

    void OnEnable() override;
    static void Describe(eng::Fields<AutoActiveFalse>& f);

private:
    eng::Routine HideLater();
};
