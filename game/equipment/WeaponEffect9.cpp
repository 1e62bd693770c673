/*
 * A successful roll sets IsThrough, which also keeps the glow after a strike.
 */
#include "game/equipment/WeaponEffect9.h"

#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(WeaponEffect9)

void WeaponEffect9::JudgeEffect() {
    WeaponEffectBase::JudgeEffect();
    if (_isHasEffect) IsThrough = true;
}
