/*
 * Holds the thrower and, in each LateUpdate, destroys the projectile once it is below y -2000 or
 * more than 3000 from x 0 on either side; height has no upper limit.
 */
#include "game/battle/WeaponBase.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/enemies/RoleBase.h"

ENG_COMPONENT(WeaponBase)

void WeaponBase::Describe(eng::Fields<WeaponBase>& f) { f.Field("IsFixed", &WeaponBase::IsFixed); }

RoleBase* WeaponBase::Role() const { return _role.Get(); }
void WeaponBase::SetRole(RoleBase* role) { _role = role; }

void WeaponBase::LateUpdate() {
    if (IsOffField(GetObject()->Position())) GetScene().Destroy(GetObject());
}

bool WeaponBase::IsOffField(eng::Vec3 pos) { return pos.y < kLowestY || std::abs(pos.x) > kFarthestX; }
