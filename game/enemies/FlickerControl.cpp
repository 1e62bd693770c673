/*
 * Teleports a mage in steps chained by timers: StartFlicker waits, DoFicker moves the root object
 * far out of view, and FlickerEnd puts it in a new place and starts the next attack. The control
 * waits for that last call, so a chain cut short by death also ends the casting.
 */
#include "game/enemies/FlickerControl.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/EnemyManager.h"
#include "game/bosses/EffectManager.h"
#include "game/enemies/FireballControl.h"
#include "game/enemies/RoleBase.h"

ENG_COMPONENT(FlickerControl)

namespace {

constexpr float kOutOfSightY = 10000;

}  // namespace

void FlickerControl::Describe(eng::Fields<FlickerControl>& f) {
    f.Field("Role", &FlickerControl::Role)
        .Message("DoFicker", &FlickerControl::DoFicker)
        .Message("FlickerEnd", &FlickerControl::FlickerEnd);
}

void FlickerControl::Awake() {
    RegisterMessage("DoFicker", &FlickerControl::DoFicker);
    RegisterMessage("FlickerEnd", &FlickerControl::FlickerEnd);
    _fireballControl = GetObject()->GetComponentInParent<FireballControl>();
    if (!Role) Role = GetObject()->GetComponentInParent<RoleBase>();
}

void FlickerControl::Start() { _parentTrans = Root(); }

eng::Object* FlickerControl::Root() const {
    // Until Start has stored the root, it is worked out afresh on each call.
    if (_parentTrans) return _parentTrans.Get();
    return Role ? Role->GetObject() : GetObject()->Parent();
}

void FlickerControl::StartFlicker() {
    if (!_fireballControl) _fireballControl = GetObject()->GetComponentInParent<FireballControl>();
    // With the object inactive there is no teleport, so the next attack starts at once; otherwise
    // the mage would never cast again.
    if (GetObject()->ActiveInHierarchy()) Invoke("DoFicker", 1.0f);
    else if (_fireballControl) _fireballControl->StartNextAttack();
}

void FlickerControl::DoFicker() {
    eng::Object* root = Root();
    if (!root || (Role && Role->IsDead)) return;
    EffectManager::Instance().CreateFlicker(root->Position());
    const eng::Vec3 at = root->LocalPosition();
    // x is kept because FlickerEnd passes it to GetFlickerEnemyPos.
    root->SetLocalPosition({at.x, kOutOfSightY, 0});
    Invoke("FlickerEnd", 0.5f);
}

void FlickerControl::FlickerEnd() {
    eng::Object* root = Root();
    if (!root || (Role && Role->IsDead)) return;
    root->SetLocalPosition(EnemyManager::Instance().GetFlickerEnemyPos(root->LocalPosition().x));
    // The effect comes after the move, so that it plays at the new place.
    EffectManager::Instance().CreateFlickerAppear(root->Position());
    if (_fireballControl) _fireballControl->StartNextAttack();
}
