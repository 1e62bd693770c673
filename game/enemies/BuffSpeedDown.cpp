/*
 * Start slows the control and OnDestroy restores it, with a timer between them that removes the
 * component. _isDestroy tells a replacement from a normal end.
 */
#include "game/enemies/BuffSpeedDown.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/bosses/EffectManager.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/RoleControlBase.h"

ENG_COMPONENT(BuffSpeedDown)

BuffSpeedDown* BuffSpeedDown::Apply(eng::Object* root) {
    if (!root) return nullptr;
    if (auto* old = root->GetComponent<BuffSpeedDown>()) {
        // Marking the old one first makes its OnDestroy return early; its BuffChange(false) could
        // otherwise undo the new slow-down.
        old->DestroyThis();
        root->GetScene().Destroy(old);
    }
    return root->AddComponent<BuffSpeedDown>();
}

void BuffSpeedDown::Start() {
    if (auto* control = GetComponent<RoleControlBase>()) control->BuffChange(true);
    if (auto* role = GetComponent<RoleBase>())
        if (eng::RigidBody2D* part = role->Part(1))
            _effectObj = EffectManager::Instance().CreateSpeedDownEffect(part->GetObject());
    // Destroys the component without DestroyThis, so the flag stays false and the pace is
    // restored.
    InvokeFunction([this] { GetScene().Destroy(this); }, kDuration);
}

void BuffSpeedDown::DestroyThis() {
    if (_effectObj) GetScene().Destroy(_effectObj.Get());
    _isDestroy = true;
}

void BuffSpeedDown::OnDestroy() {
    if (_isDestroy) return;
    if (auto* control = GetComponent<RoleControlBase>()) control->BuffChange(false);
    if (_effectObj) GetScene().Destroy(_effectObj.Get());
}
