/*
 * Holds just the registration; the base adds no behaviour.
 */
#include "game/enemies/BuffBase.h"

#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(BuffBase)
