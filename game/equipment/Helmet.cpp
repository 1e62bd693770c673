/*
 * Counts down the hits of a worn helmet and, at the last one, opens the head to blows and throws
 * the helmet off. SetHitCount starts the count and puts the contact areas of helmet and head in
 * opposite states; HitFly then takes one blow at a time. The head is found through parent links,
 * so the helmet has to hang from its holder point when these run.
 */
#include "game/equipment/Helmet.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Random.h"
#include "game/bosses/EffectManager.h"
#include "game/core/GameEnv.h"
#include "game/core/GameManager.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/RoleControlBase.h"

ENG_COMPONENT(Helmet)

void Helmet::Describe(eng::Fields<Helmet>& f) { f.Inherit<EquipmentBase>(); }

eng::Object* Helmet::Head() const {
    eng::Object* holder = GetObject()->Parent();
    return holder ? holder->Parent() : nullptr;
}

void Helmet::SetHeadOpen(bool open) const {
    if (eng::Object* head = Head())
        if (auto* area = head->GetComponent<eng::Collider2D>()) area->SetEnabled(open);
}

void Helmet::SetHitCount(int count, bool isPlayer) {
    EquipmentBase::SetHitCount(count, isPlayer);
    if (auto* area = Area()) area->SetEnabled(count > 0);
    SetHeadOpen(count <= 0);
}

void Helmet::HitFly(eng::Vec2 direct) {
    if (IsDestroy) return;
    RoleBase* wearer = Wearer();
    // With a count of 3, the first two blows end in the flinch and the third goes on to the
    // knock-off below.
    _hitCount -= 1;
    if (_hitCount > 0) {
        if (wearer) wearer->HitAction();
        return;
    }
    SetHeadOpen(true);
    // Looked up before the helmet changes parent, since Head() follows the parent links.
    eng::Object* head = Head();
    RoleControlBase* control = WearerControl();
    if (auto* area = Area()) area->SetEnabled(false);
    eng::Object* flying = GetObject();
    eng::Vec2 force{direct.x * 30, -direct.y * 30};
    if (_isPlayer) {
        flying->SetParent(nullptr, true);
    } else {
        Stun(wearer, control, head);
        // An enemy's helmet always pops upward, whatever the blow's slope.
        flying = FlyHolder("HelmetFly");
        // A blow of (10, -5) gives (180, 19800) here but (300, 150) for the player's helmet.
        force = {direct.x * 18, 1100 * 18};
    }
    Tumble(flying, force, direct.Length(), direct.x < 0 ? 1.0f : -1.0f);
    IsDestroy = true;
    if (GameManager::Instance) GameManager::Instance->CameraShake();
}

// Called from the enemy branch of HitFly. The random draw comes first in the test, so it is used
// up even for a dead or absent wearer.
void Helmet::Stun(RoleBase* wearer, RoleControlBase* control, eng::Object* head) const {
    // One enemy in five is left seeing stars; a corpse is not.
    if (GameEnv::GameplayRandom().Range(0, 100) < 80 || !wearer || wearer->IsDead) return;
    if (head) EffectManager::Instance().CreateEnemyStunned(head);
    if (control) control->HelmetFlyAction();
}
