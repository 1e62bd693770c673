#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tween.h"

namespace eng {
class SpriteRenderer;
}

// One weapon in the reward panel: its icon on its rarity colour, and turning rays behind the
// rare ones.
class BoxRewardIcon : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> IconSprite;
    eng::Ref<eng::SpriteRenderer> BgSprite;
    eng::Ref<eng::Object> LightTrans;  // optional

    void Awake() override;
    void SetIcon(int id);
    int IconId() const { return _id; }

    static void Describe(eng::Fields<BoxRewardIcon>& f);

private:
    eng::Tween _tweener;
    int _id = 0;
};
