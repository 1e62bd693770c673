/*
 * Paints one weapon cell from its id, with icon, background colour and turning rays for the higher
 * rarities. Awake builds the endless turn once and leaves it paused; SetIcon then only plays or
 * pauses it, so a cell can take another id without a second tween.
 */
#include "game/rewards/BoxRewardIcon.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Shortcuts.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/equipment/EquipmentResManager.h"

ENG_COMPONENT(BoxRewardIcon)

void BoxRewardIcon::Describe(eng::Fields<BoxRewardIcon>& f) {
    f.Field("IconSprite", &BoxRewardIcon::IconSprite);
    f.Field("BgSprite", &BoxRewardIcon::BgSprite);
    f.Field("LightTrans", &BoxRewardIcon::LightTrans);
}

void BoxRewardIcon::Awake() {
    if (!LightTrans) return;
    // Linear easing keeps the rays at one speed; easing in and out would make them slow down at
    // each loop.
    _tweener = eng::DoLocalRotate(LightTrans.Get(), 180, 5).SetEase(eng::Ease::Linear).SetLoops(-1);
    _tweener.Pause();
    LightTrans->SetActive(false);
}

void BoxRewardIcon::SetIcon(int id) {
    _id = id;
    const eng::Sprite* icon = EquipmentResManager::Instance().GetWeaponIcon(id);
    // Without its icon the rarity colour still tells the player what kind of piece it was.
    if (IconSprite) IconSprite->SetSprite(icon);
    if (BgSprite) BgSprite->SetColor(EquipmentDataManager::Instance().GetWeaponColor(id));
    if (!LightTrans) return;
    // Rare 3 lights the rays, Rare 2 hides them.
    const bool isRare = EquipmentDataManager::Instance().GetWeaponConfigData(id).Rare >= 3;
    LightTrans->SetActive(isRare);
    if (isRare)
        _tweener.Play();
    else
        _tweener.Pause();
}
