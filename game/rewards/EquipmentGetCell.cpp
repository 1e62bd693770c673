/*
 * Fills one cell of the equipment-obtained view from a type and an id. The type picks where the
 * picture comes from, and the picture's size is then fitted to the frame without changing its
 * proportions. The rays turn from Awake on, whatever the item.
 */
#include "game/rewards/EquipmentGetCell.h"

#include <algorithm>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ArchiveManager.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/equipment/EquipmentResManager.h"

ENG_COMPONENT(EquipmentGetCell)

namespace {
constexpr float kIconMax = 170;  // the longest side an icon may take in its frame
}

void EquipmentGetCell::Describe(eng::Fields<EquipmentGetCell>& f) {
    f.Field("IconImg", &EquipmentGetCell::IconImg);
    f.Field("BgImg", &EquipmentGetCell::BgImg);
    f.Field("LightTrans", &EquipmentGetCell::LightTrans);
}

void EquipmentGetCell::Awake() {
    if (LightTrans) _tweener = eng::DoLocalRotate(LightTrans.Get(), 180, 5).SetEase(eng::Ease::Linear).SetLoops(-1);
}

void EquipmentGetCell::Show(int type, int id) {
    GetObject()->SetActive(true);
    const eng::Sprite* icon = nullptr;
    eng::Color bg = eng::Color::White();
    // Helmets and shields come from the archive by name, so shield 5 is "5_1" in "Shield", and
    // keep the white background. Any other type is looked up as a weapon.
    if (type == 4 || type == 5) {
        if (ArchiveManager::Instance)
            icon = ArchiveManager::Instance->GetSprite(type == 4 ? "Helmet" : "Shield", std::to_string(id) + "_1");
    } else {
        icon = EquipmentResManager::Instance().GetWeaponIcon(id);
        bg = EquipmentDataManager::Instance().GetWeaponColor(id);
    }
    if (BgImg) BgImg->SetColor(bg);
    if (!IconImg) return;
    IconImg->SetSprite(icon);
    // A missing picture hides the image, and a later Show with one brings it back.
    IconImg->GetObject()->SetActive(icon != nullptr);
    if (!icon || icon->unitWidth <= 0 || icon->unitHeight <= 0) return;
    // The picture's own size, unless it would not fit its frame.
    const float scale = std::min(1.0f, kIconMax / std::max(icon->unitWidth, icon->unitHeight));
    // A 340 by 200 picture gets scale 0.5 and becomes 170 by 100; one of 100 by 80 keeps its size.
    if (auto* rect = IconImg->GetObject()->GetComponent<eng::RectTransform>())
        rect->SetSizeDelta({icon->unitWidth * scale, icon->unitHeight * scale});
}
