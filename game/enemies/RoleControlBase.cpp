#include "game/enemies/RoleControlBase.h"

#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(RoleControlBase)
