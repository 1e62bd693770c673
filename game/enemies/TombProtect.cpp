/*
 * Guards one ally until a stopped projectile or that ally's death brings the stone down. Init has
 * to bind the ally before the first Update, since an empty _role counts as a lost ally and
 * destroys the stone. Both endings meet in DestroyThis, where IsDestroy lets the collapse run
 * once.
 */
#include "game/enemies/TombProtect.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Shortcuts.h"
#include "game/battle/WeaponBase.h"
#include "game/enemies/BubbleProtect.h"
#include "game/enemies/RoleBase.h"

ENG_COMPONENT(TombProtect)

void TombProtect::Describe(eng::Fields<TombProtect>& f) {
    f.Field("Anim", &TombProtect::Anim)
        .Field("Collider2D", &TombProtect::Collider2D)
        .Field("TombObjArray", &TombProtect::TombObjArray);
}

void TombProtect::Init(RoleBase* role) {
    _role = role;
    if (TombObjArray.empty()) return;
    // With three looks, a draw of 1 shows index 1 and hides 0 and 2.
    const int shown = GetScene().GameplayRandom().Range(0, static_cast<int>(TombObjArray.size()));
    for (int i = 0; i < static_cast<int>(TombObjArray.size()); ++i)
        if (TombObjArray[i]) TombObjArray[i]->SetActive(i == shown);
}

void TombProtect::Update() {
    if (!IsDestroy && (!_role || _role->IsDead)) DestroyThis();
}

void TombProtect::OnTriggerEnter2D(eng::Collider2D& other) {
    if (IsDestroy) return;
    WeaponBase* weapon = BubbleProtect::StoppedWeapon(other, _role.Get());
    if (!weapon) return;
    GetScene().Destroy(weapon->GetObject());
    DestroyThis();
}

void TombProtect::DestroyThis() {
    if (IsDestroy) return;
    IsDestroy = true;
    eng::Object* obj = GetObject();
    // The collider goes off at once, so a crumbling stone stops nothing more.
    if (Collider2D) Collider2D->SetEnabled(false);
    obj->SetParent(nullptr, true);
    if (Anim) {
        Anim->SetTrigger("Break");
    } else {
        // Without a break animation the stone sinks and fades.
        eng::DoMoveY(obj, obj->Position().y - 60, 1.5f);
        for (auto* sprite : obj->GetComponentsInChildren<eng::SpriteRenderer>()) eng::DoFade(sprite, 0, 1.5f);
    }
    // Two seconds outlast the 1.5 s sink and fade.
    GetScene().Destroy(obj, 2);
}
