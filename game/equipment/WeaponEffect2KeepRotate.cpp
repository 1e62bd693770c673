/*
 * Sets the same rotation again in LateUpdate, after the frame's updates, so the turning of the
 * parent does not show.
 */
#include "game/equipment/WeaponEffect2KeepRotate.h"

#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(WeaponEffect2KeepRotate)

void WeaponEffect2KeepRotate::Describe(eng::Fields<WeaponEffect2KeepRotate>& f) {
    f.Field("Rotate", &WeaponEffect2KeepRotate::_rotate);
}

void WeaponEffect2KeepRotate::LateUpdate() { GetObject()->SetEulerAngles(_rotate); }
