/*
 * Makes the mask known to the component registry; it adds nothing else.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/ComponentRegistry.h"

namespace eng {

ENG_COMPONENT(RectMask)

}  // namespace eng
