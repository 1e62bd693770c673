#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

// Whether its text element catches touches, set on its first frame.
class TextPropertyChange : public eng::Component {
public:
    bool RaycastTarget = false;

    void Start() override;
    static void Describe(eng::Fields<TextPropertyChange>& f);
};
