#include "game/enemies/SwordmanRole.h"

#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(SwordmanRole)

void SwordmanRole::Describe(eng::Fields<SwordmanRole>& f) { f.Inherit<RoleBase>(); }

void SwordmanRole::SetUpperBodyAngle(float) {}

void SwordmanRole::Attack(bool, float) {}
