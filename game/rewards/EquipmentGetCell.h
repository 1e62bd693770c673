#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tween.h"

namespace eng {
class Image;
}

// One item in the equipment-obtained view: its picture on its background, rays turning behind.
class EquipmentGetCell : public eng::Component {
public:
    eng::Ref<eng::Image> IconImg;
    eng::Ref<eng::Image> BgImg;
    eng::Ref<eng::Object> LightTrans;

    void Awake() override;
    // type 3 a weapon, 4 a helmet, 5 a shield.
    void Show(int type, int id);

    static void Describe(eng::Fields<EquipmentGetCell>& f);

private:
    eng::Tween _tweener;
};
