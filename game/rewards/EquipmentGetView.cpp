/*
 * Lays out one or two cells, pops them up from nothing and hides the whole view again after 1.5 s.
 * Show may be called while an earlier showing is still up: it stops the old growth and the old
 * timer before starting its own.
 */
#include "game/rewards/EquipmentGetView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/EquipmentGetCell.h"

ENG_COMPONENT(EquipmentGetView)

namespace {
void SetX(eng::Object* obj, float x) {
    if (auto* rect = obj->GetComponent<eng::RectTransform>()) {
        eng::Vec2 pos = rect->AnchoredPosition();
        rect->SetAnchoredPosition({x, pos.y});
    }
}
}  // namespace

void EquipmentGetView::Describe(eng::Fields<EquipmentGetView>& f) {
    f.Field("ContentTrans", &EquipmentGetView::ContentTrans);
    f.Field("EquipmentGetCell1", &EquipmentGetView::EquipmentGetCell1);
    f.Field("EquipmentGetCell2", &EquipmentGetView::EquipmentGetCell2);
}

// The second cell's x as laid out is kept here, before Show moves either cell.
void EquipmentGetView::Awake() {
    if (EquipmentGetCell2)
        if (auto* rect = EquipmentGetCell2->GetObject()->GetComponent<eng::RectTransform>()) _posX = rect->AnchoredPosition().x;
}

void EquipmentGetView::Show(int type, int id, int type2, int id2) {
    eng::Object* view = GetObject();
    view->SetActive(true);
    if (EquipmentGetCell1) EquipmentGetCell1->Show(type, id);
    const bool isTwo = type2 >= 0 && id2 >= 0;
    // With _posX at 120, two items stand at -120 and 120, while a single one stands in the middle
    // at 0.
    if (EquipmentGetCell1) SetX(EquipmentGetCell1->GetObject(), isTwo ? -_posX : 0);
    if (EquipmentGetCell2) {
        if (isTwo) {
            EquipmentGetCell2->Show(type2, id2);
            SetX(EquipmentGetCell2->GetObject(), _posX);
        } else {
            EquipmentGetCell2->GetObject()->SetActive(false);
        }
    }
    if (ContentTrans) {
        // An earlier growth still running would fight the new one over the same scale.
        GetScene().Get<eng::TweenManager>().KillTweensOf(ContentTrans.Get());
        ContentTrans->SetLocalScale({0, 0, 0});
        eng::DoScale(ContentTrans.Get(), 1.0f, 0.5f);
    }
    // Without this, a Show 1 s after the last would be hidden after only 0.5 s.
    CancelInvoke();
    Invoke(&EquipmentGetView::Hide, 1.5f);
}

void EquipmentGetView::Hide() { GetObject()->SetActive(false); }
