#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

class EquipmentGetCell;

// Pops up for a moment over the screens to show one or two items just received.
class EquipmentGetView : public eng::Component {
public:
    eng::Ref<eng::Object> ContentTrans;
    eng::Ref<EquipmentGetCell> EquipmentGetCell1;
    eng::Ref<EquipmentGetCell> EquipmentGetCell2;

    void Awake() override;
    // type 3 a weapon, 4 a helmet, 5 a shield; a second item when type2 and id2 are 0 or more.
    void Show(int type, int id, int type2 = -1, int id2 = -1);
    void Hide();

    static void Describe(eng::Fields<EquipmentGetView>& f);

private:
    float _posX = 0;  // the second cell's x; the first stands as far to the left
};
