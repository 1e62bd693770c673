#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
class Animator;
class Collider2D;
}  // namespace eng
class RoleBase;

// The bubble a bubble mage puts round an ally: it swallows the first projectile that reaches it
// and breaks.
class BubbleProtect : public eng::Component {
public:
    eng::Ref<eng::Animator> Anim;

    void Init(RoleBase* role);
    void DestroyThis();
    RoleBase* Role() const;

    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    static void Describe(eng::Fields<BubbleProtect>& f);

private:
    eng::Ref<RoleBase> _role;
};
