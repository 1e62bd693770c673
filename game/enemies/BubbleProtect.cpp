/*
 * The bubble ends in one of two ways, and both go through DestroyThis: a projectile accepted by
 * StoppedWeapon touches it, or Update finds its body dead or gone. The projectile is destroyed
 * along with it.
 */
#include "game/enemies/BubbleProtect.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Shortcuts.h"
#include "game/battle/WeaponBase.h"
#include "game/enemies/RoleBase.h"

ENG_COMPONENT(BubbleProtect)

void BubbleProtect::Describe(eng::Fields<BubbleProtect>& f) { f.Field("Anim", &BubbleProtect::Anim); }

void BubbleProtect::Init(RoleBase* role) { _role = role; }

RoleBase* BubbleProtect::Role() const { return _role.Get(); }

void BubbleProtect::Update() {
    if (!_role || _role->IsDead) DestroyThis();
}

WeaponBase* BubbleProtect::StoppedWeapon(eng::Collider2D& other, const RoleBase* role) {
    // Checked before the weapon lookup, so a collider with this tag is ignored whatever it belongs
    // to.
    if (other.CompareTag("WeaponBubble")) return nullptr;
    auto* weapon = other.GetObject()->GetComponentInParent<WeaponBase>();
    if (!weapon) return nullptr;
    // No owner (a deflected shot) is nobody's own.
    if (weapon->Role() && weapon->Role() == role) return nullptr;
    return weapon;
}

void BubbleProtect::OnTriggerEnter2D(eng::Collider2D& other) {
    WeaponBase* weapon = StoppedWeapon(other, _role.Get());
    if (!weapon) return;
    GetScene().Destroy(weapon->GetObject());  // swallowed whole
    DestroyThis();
}

void BubbleProtect::DestroyThis() {
    eng::Object* obj = GetObject();
    // The object stays for another 0.5 s while it breaks, and must not stop further projectiles in
    // that time.
    if (auto* collider = obj->GetComponent<eng::Collider2D>()) collider->SetEnabled(false);
    if (Anim) {
        Anim->SetTrigger("Break");
    } else {
        // Without a break animation the bubble swells and vanishes.
        eng::DoScale(obj, obj->LocalScale() * 1.3f, 0.5f);
        for (auto* sprite : obj->GetComponentsInChildren<eng::SpriteRenderer>()) eng::DoFade(sprite, 0, 0.5f);
    }
    // The component goes ahead of its object. Otherwise Update would call DestroyThis again on
    // later frames, and the mage's search would still count the breaking bubble.
    GetScene().Destroy(this);
    GetScene().Destroy(obj, 0.5f);
}
