/*
 * Each trigger contact is resolved to a projectile, on the object itself or on a parent, and
 * filtered by owner and by earlier contacts. What remains is counted as a blow and passed to the
 * rider's control.
 */
#include "game/enemies/BowRiderHorse.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/WeaponBase.h"
#include "game/enemies/BowRiderControl.h"
#include "game/enemies/RoleBase.h"

ENG_COMPONENT(BowRiderHorse)

void BowRiderHorse::Describe(eng::Fields<BowRiderHorse>& f) {
    f.Field("BowRiderContrl", &BowRiderHorse::BowRiderContrl).Field("Role", &BowRiderHorse::Role);
}

void BowRiderHorse::Awake() {
    if (!BowRiderContrl) BowRiderContrl = GetComponentInParent<BowRiderControl>();
    if (!Role) Role = GetComponentInParent<RoleBase>();
}

void BowRiderHorse::OnTriggerEnter2D(eng::Collider2D& other) {
    WeaponBase* weapon = other.GetObject()->GetComponent<WeaponBase>();
    if (!weapon) weapon = other.GetObject()->GetComponentInParent<WeaponBase>();
    HitBy(weapon);
}

void BowRiderHorse::HitBy(WeaponBase* weapon) {
    if (!weapon || !BowRiderContrl || weapon->Role() == Role.Get()) return;
    if (std::find(_weaponList.begin(), _weaponList.end(), weapon) != _weaponList.end()) return;
    // From a start of 2, the first blow leaves 1 and reports false, the second leaves 0 and
    // reports true.
    _count -= 1;
    BowRiderContrl->HorseHit(_count <= 0);
    _weaponList.emplace_back(weapon);
}
