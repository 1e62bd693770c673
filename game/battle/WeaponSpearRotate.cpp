/*
 * Turns the object about z by a step scaled to frame time each time Orient runs, at a rate worked
 * out once from TimeCircle.
 */
#include "game/battle/WeaponSpearRotate.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Clock.h"

ENG_COMPONENT(WeaponSpearRotate)

void WeaponSpearRotate::Describe(eng::Fields<WeaponSpearRotate>& f) {
    f.Inherit<WeaponSpear>();
    f.Field("IsClockwise", &WeaponSpearRotate::IsClockwise);
    f.Field("TimeCircle", &WeaponSpearRotate::TimeCircle);
}

void WeaponSpearRotate::Orient() {
    // A negative _speed marks the first call. A TimeCircle of 2 gives 180 degrees a second; 0 or
    // less gives no spin instead of a division by zero.
    if (_speed < 0) {
        _speed = TimeCircle > 0 ? 360 / TimeCircle : 0;
        _eulerAngle = GetObject()->LocalEulerAngles();
    }
    const float step = _speed * Time().DeltaTime();
    _eulerAngle.z += IsClockwise ? -step : step;
    if (_eulerAngle.z > 360) _eulerAngle.z -= 360;
    if (_eulerAngle.z < -360) _eulerAngle.z += 360;
    GetObject()->SetLocalEulerAngles(_eulerAngle);
}
