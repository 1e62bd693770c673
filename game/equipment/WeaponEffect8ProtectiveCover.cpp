/*
 * Grows a cover from nothing to its full size and ends it through DestroyThis, either after five
 * seconds or on the first hostile contact. _isEnding makes that ending happen once, although the
 * object itself lingers for 0.1 s.
 */
#include "game/equipment/WeaponEffect8ProtectiveCover.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Shortcuts.h"
#include "game/services/HapticManager.h"

ENG_COMPONENT(WeaponEffect8ProtectiveCover)

namespace {

constexpr float kLifetime = 5;
constexpr float kGrowTime = 0.2f;

}  // namespace

void WeaponEffect8ProtectiveCover::Start() {
    _time = GetScene().GetClock().Time();
    // Read before the scale is zeroed, otherwise the tween would have no size to grow to.
    const eng::Vec3 full = GetObject()->LocalScale();
    GetObject()->SetLocalScale({0, 0, 0});
    eng::DoScale(GetObject(), full, kGrowTime);
}

void WeaponEffect8ProtectiveCover::Update() {
    if (!_isEnding && GetScene().GetClock().Time() - _time > kLifetime) DestroyThis(false);
}

void WeaponEffect8ProtectiveCover::OnTriggerEnter2D(eng::Collider2D& other) {
    if (_isEnding) return;
    if (!other.CompareTag("Fireball") && !other.CompareTag("WeaponEnemy") && !other.CompareTag("WeaponHeadMage")) return;
    GetScene().Destroy(other.GetObject());
    // Only a blocked projectile or blow asks for the haptic; running out of time passes false.
    DestroyThis(true);
}

void WeaponEffect8ProtectiveCover::DestroyThis(bool isHaptic) {
    if (_isEnding) return;
    _isEnding = true;
    if (isHaptic) HapticManager::Instance().Heavy();
    if (auto* collider = GetComponent<eng::Collider2D>()) collider->SetEnabled(false);
    GetScene().Destroy(GetObject(), 0.1f);
}
