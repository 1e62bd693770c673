#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
class Animator;
class Collider2D;
}  // namespace eng
class RoleBase;

// A tombstone a tomb mage raises in front of an ally: it stops the first projectile that
// reaches it and crumbles.
class TombProtect : public eng::Component {
public:
    eng::Ref<eng::Animator> Anim;
    eng::Ref<eng::Collider2D> Collider2D;
    std::vector<eng::Ref<eng::Object>> TombObjArray;
    bool IsDestroy = false;

    // Shows one of the looks at random.
    void Init(RoleBase* role);
    void DestroyThis();
    RoleBase* Role() const { return _role.Get(); }

    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    static void Describe(eng::Fields<TombProtect>& f);

private:
    eng::Ref<RoleBase> _role;
};
