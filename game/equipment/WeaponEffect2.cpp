/*
 * Hangs the poison on the part a charged spear strikes and hands the enemy to its
 * WeaponEffect2Poison, which needs to know whom to hurt. The base handling is not run here.
 */
#include "game/equipment/WeaponEffect2.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "game/equipment/WeaponEffect2Poison.h"

ENG_COMPONENT(WeaponEffect2)

void WeaponEffect2::Describe(eng::Fields<WeaponEffect2>& f) {
    f.Inherit<WeaponEffectBase>();
    f.Field("HitEffectPrefabObj", &WeaponEffect2::HitEffectPrefabObj);
}

void WeaponEffect2::HitEnemy(eng::Collider2D& other, RoleBase* roleBase) {
    if (!_isHasEffect || !roleBase) return;
    ShowGlow(false);
    // On the struck part itself: the spear's origin is well behind its tip.
    eng::Object* part = other.GetObject();
    // The part is also the parent, so the poison moves along with it.
    eng::Object* poison = CreateVisual(HitEffectPrefabObj, part->Position(), 0, -1, part);
    if (auto* effect = poison ? poison->GetComponent<WeaponEffect2Poison>() : nullptr) effect->SetEffect(roleBase);
}
