#include "game/battle/WeaponBase.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/enemies/RoleBase.h"

ENG_COMPONENT(WeaponBase)

void WeaponBase::Describe(eng::Fields<WeaponBase>& f) { f.Field("IsFixed", &WeaponBase::IsFixed); }

RoleBase* WeaponBase::Role() const { return _role.Get(); }
void WeaponBase::SetRole(RoleBase* role) { _role = role; }
