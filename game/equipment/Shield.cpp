#include "game/equipment/Shield.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/GameManager.h"

ENG_COMPONENT(Shield)

void Shield::Describe(eng::Fields<Shield>& f) { f.Inherit<EquipmentBase>(); }

void Shield::HitFly(eng::Vec2 direct) {
    if (IsDestroy) return;
    const int c = _hitCount;
    _hitCount = c - 1;
    if (c >= 2) return;
    if (auto* area = Area()) area->SetEnabled(false);
    eng::Object* flying = GetObject();
    eng::Vec2 force{direct.x * 10, -direct.y * 10};
    if (_isPlayer) {
        flying->SetParent(nullptr, true);
    } else {
        // An enemy's shield flies from a holder of its own, upright, always upward.
        flying = FlyHolder("ShieldFly");
        force = {direct.x * 10, 2000 * 10};
    }
    // Heavier than a helmet: it turns over slowly.
    Tumble(flying, force, 0.2f * direct.Length(), direct.x < 0 ? 1.0f : -1.0f);
    IsDestroy = true;
    if (GameManager::Instance) GameManager::Instance->CameraShake();
    if (_callback) _callback();
}
