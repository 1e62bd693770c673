/*
 * Overwrites all three axes with three times the local x scale, once the base roll succeeds.
 */
#include "game/equipment/WeaponEffect6.h"

#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(WeaponEffect6)

void WeaponEffect6::JudgeEffect() {
    WeaponEffectBase::JudgeEffect();
    if (!_isHasEffect) return;
    const float size = GetObject()->LocalScale().x * 3;
    GetObject()->SetLocalScale({size, size, size});
}
