#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/core/InstanceSlot.h"

namespace eng {
class SpriteRenderer;
}

// The level backdrop by theme, the menu backdrop, and the cover that fades in for boss entrances.
class BgControl : public eng::Component {
public:
    static inline Tarn::InstanceSlot<BgControl> Instance;

    eng::Ref<eng::SpriteRenderer> CoverSr;
    eng::Ref<eng::Object> BgParentObj;
    eng::Ref<eng::Object> BgMainObj;

    void Init();
    void ShowCover();
    void HideCover();
    void ShowMainBg();
    void ConfirmBg();
    void RefreshBgObj(int index);
    // The theme shown (1 to 3), 0 for the menu backdrop.
    int ShownTheme() const;

    static void Describe(eng::Fields<BgControl>& f);

private:
    eng::Object* CreateBackdrop(const std::string& name, eng::Object* parent);

    std::vector<eng::Ref<eng::Object>> _bgObjList;
    eng::Color _alphaColor{1, 1, 1, 0};
};
