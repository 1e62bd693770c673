/*
 * Plays the beam visual once from Start: it grows along x from nothing to its full scale, waits,
 * fades and is destroyed as the fade ends, after 1.5 s.
 */
#include "game/equipment/WeaponEffect13Special.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Shortcuts.h"

ENG_COMPONENT(WeaponEffect13Special)

namespace {

constexpr float kGrow = 0.1f;
constexpr float kHold = 0.5f;
constexpr float kFade = 1;

}  // namespace

void WeaponEffect13Special::Describe(eng::Fields<WeaponEffect13Special>& f) {
    f.Field("Sr", &WeaponEffect13Special::Sr);
}

void WeaponEffect13Special::Start() {
    eng::Object* obj = GetObject();
    // Read before x is set to 0, or the growth would have no length to reach.
    const eng::Vec3 full = obj->LocalScale();
    obj->SetLocalScale({0, full.y, full.z});
    eng::DoScale(obj, full, kGrow);
    if (Sr) eng::DoFade(Sr.Get(), 0, kFade).SetDelay(kHold);
    GetScene().Destroy(obj, kHold + kFade);
}
