#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

// "Press back again to quit": shown by the first back press, gone after 2 s.
class ExitGameTipView : public eng::Component {
public:
    void Awake() override;
    void Show();
    void Hide();
    bool IsShowing() const { return GetObject()->ActiveSelf(); }

    static void Describe(eng::Fields<ExitGameTipView>& f);
};
