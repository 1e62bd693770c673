#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
class Animator;
class Collider2D;
}  // namespace eng
class RoleBase;
class WeaponBase;

// The bubble a bubble mage puts round an ally: it swallows the first projectile that reaches it
// and breaks.
class BubbleProtect : public eng::Component {
public:
    eng::Ref<eng::Animator> Anim;

    void Init(RoleBase* role);
    void DestroyThis();
    RoleBase* Role() const;

    // The projectile a protection of `role` stops when it touches `other`, or none: only a
    // projectile counts, and never one the protected body threw itself. A body, a stand or
    // another protection is no attack. A spear that stuck into the protection in the same
    // step is still swallowed.
    static WeaponBase* StoppedWeapon(eng::Collider2D& other, const RoleBase* role);

    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    static void Describe(eng::Fields<BubbleProtect>& f);

private:
    eng::Ref<RoleBase> _role;
};
