#include "game/equipment/WeaponEffect4.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

ENG_COMPONENT(WeaponEffect4)

void WeaponEffect4::HitEnemy(eng::Collider2D&, RoleBase* roleBase) {
    // The struck enemy stands as the new spear's thrower, so that it cannot be struck again.
    if (_isHasEffect) FlyOn(roleBase);
}

void WeaponEffect4::HitSuperBoss(eng::Collider2D&, SuperBossBase*, int) {
    if (_isHasEffect) FlyOn(Thrower());
}

void WeaponEffect4::FlyOn(RoleBase* thrower) {
    ShowGlow(false);
    const float angle = static_cast<float>(GetScene().GameplayRandom().Range(-45, 45));
    GetObject()->SetEulerAngles({0, 0, angle});
    LaunchSpear(SpearPos(), angle, std::min(SpearSpeed(), 2000.0f) * 50, thrower);
}
