/*
 * Keeps the component registered as an animation-phase system while it is enabled; the flag stops
 * repeated calls from adding or removing it twice.
 */
#include "engine/anim/AnimatedComponent.h"

namespace eng {

void AnimatedComponent::OnEnable() {
    if (_systemAdded) return;
    GetScene().AddSystem(this, Phase::Animate);
    _systemAdded = true;
}

void AnimatedComponent::OnDisable() {
    if (!_systemAdded) return;
    GetScene().RemoveSystem(this);
    _systemAdded = false;
}

void AnimatedComponent::OnDestroy() { OnDisable(); }

}  // namespace eng
