/*
 * Ranks living enemies for the bot and finds the point to aim at. Look turns a role into a plain
 * Foe, with CoverOf supplying the protection in front of it; Pick then compares foes by Urgency
 * and distance alone, without touching the scene.
 */
#include "game/autoplay/AutoplayTargets.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Object.h"
#include "game/enemies/BubbleProtect.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/TombProtect.h"
#include "game/enemies/VampireRole.h"
#include "game/enemies/VampireControl.h"

namespace {

bool IsMelee(EnemyType kind) {
    switch (kind) {
        case EnemyType::Swordman:
        case EnemyType::SwordmanGold:
        case EnemyType::SwordmanShield:
        case EnemyType::SwordmanShieldHigher:
        case EnemyType::Wolfman:
        case EnemyType::Zombie: return true;
        default: return false;
    }
}

// The middle of a protection's hit box, or nothing once it no longer stops spears.
std::optional<eng::Vec3> MiddleOf(const eng::Collider2D* box) {
    if (!box || !box->IsActiveAndEnabled()) return std::nullopt;
    const eng::Vec2 o = box->Offset();
    return box->GetObject()->TransformPoint({o.x, o.y, 0});
}

}  // namespace

// The tests run in order and the first match decides. A Swordman at 900 ranks 1, at 901 it falls
// through to 3; a Gunner ranks 0 at any distance.
int AutoplayTargets::Urgency(const Foe& foe) {
    if (foe.kind == EnemyType::Gunner || foe.kind == EnemyType::Marksman) return 0;
    if (IsMelee(foe.kind) && foe.distance <= kCloseMelee) return 1;
    if (foe.draining) return 2;
    return 3;
}

// Distance matters only between equals: a Gunner at 1200 beats an Archer at 300. On a full tie the
// earlier foe stays, as both comparisons are strict.
std::optional<size_t> AutoplayTargets::Pick(const std::vector<Foe>& foes) {
    std::optional<size_t> best;
    for (size_t i = 0; i < foes.size(); ++i) {
        if (!best) {
            best = i;
            continue;
        }
        const Foe& a = foes[i];
        const Foe& b = foes[*best];
        const int ua = Urgency(a), ub = Urgency(b);
        if (ua < ub || (ua == ub && a.distance < b.distance)) best = i;
    }
    return best;
}

// Bubbles are looked at before tombs, so a bubble that still stops spears wins when both stand.
std::optional<eng::Vec3> AutoplayTargets::CoverOf(const RoleBase& role) {
    const eng::Object* obj = role.GetObject();
    for (const BubbleProtect* bubble : obj->GetComponentsInChildren<BubbleProtect>())
        if (auto middle = MiddleOf(bubble->GetObject()->GetComponent<eng::Collider2D>())) return middle;
    for (const TombProtect* tomb : obj->GetComponentsInChildren<TombProtect>())
        if (!tomb->IsDestroy) {
            // The collider assigned to the tomb goes first; the one on its own object is the
            // fallback.
            const eng::Collider2D* box = tomb->Collider2D ? tomb->Collider2D.Get() : tomb->GetObject()->GetComponent<eng::Collider2D>();
            if (auto middle = MiddleOf(box)) return middle;
        }
    return std::nullopt;
}

AutoplayTargets::Foe AutoplayTargets::Look(const RoleBase& role, eng::Vec3 head, eng::Vec3 player) {
    Foe foe;
    foe.kind = role.EnemyType;
    foe.distance = eng::Vec3::Distance(head, player);
    foe.head = head;
    foe.cover = CoverOf(role);
    // Other kinds fail the cast and keep `draining` false.
    if (const auto* vampire = dynamic_cast<const VampireRole*>(&role))
        foe.draining = vampire->VampireContrl && vampire->VampireContrl->IsSucking();
    return foe;
}
