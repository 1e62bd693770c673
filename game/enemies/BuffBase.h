#pragma once
#include "engine/scene/Component.h"

// What a lasting effect on a combatant derives from.
class BuffBase : public eng::Component {};
