#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
class Collider2D;
}
class SwordmanControl;
class SwordmanRole;

// The blade's hit area. The strike animation arms it for one blow; the blow lands on the
// player's body, or on the cover or the shield that stands before it.
class SwordmanAttack : public eng::Component {
public:
    static constexpr int kDamage = 80;
    static constexpr int kWolfmanDamage = 90;
    static constexpr float kPushForce = 10000;

    eng::Ref<SwordmanRole> Role;
    eng::Ref<eng::Collider2D> Collider2d;
    bool IsCanAttck = false;

    void SetColliderEnable(bool enable);
    void SetControl(SwordmanControl* control);

    void Awake() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    static void Describe(eng::Fields<SwordmanAttack>& f);

private:
    void Strike(eng::Collider2D& part);

    eng::Ref<SwordmanControl> _control;
};
