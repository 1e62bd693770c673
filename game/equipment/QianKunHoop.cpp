#include "game/equipment/QianKunHoop.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/time/Clock.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/RoleControlBase.h"
#include "game/equipment/QianKunHoopBig.h"

ENG_COMPONENT(QianKunHoop)

void QianKunHoop::Describe(eng::Fields<QianKunHoop>& f) {
    f.Inherit<EquipmentBase>();
    f.Field("PrefabBigHoop", &QianKunHoop::PrefabBigHoop);
}

void QianKunHoop::HitFly(eng::Vec2 direct) {
    if (_big) {
        // While the ring is out it takes the blows; once broken, nothing is left to take them.
        if (!_big->IsDestroy) _big->HitFly(direct);
        return;
    }
    if (IsDestroy) return;
    const int c = _hitCount;
    _hitCount = c - 1;
    if (c >= 2 && PrefabBigHoop)
        OpenBig(c - 1);
    else
        FlyOff(direct);
}

void QianKunHoop::OpenBig(int hitCount) {
    // The ring goes round the whole wearer, so it hangs from the wearer's root.
    eng::Object* root = nullptr;
    if (RoleControlBase* control = WearerControl())
        root = control->GetObject();
    else if (RoleBase* wearer = Wearer())
        root = wearer->GetObject();
    else
        root = GetObject()->Parent();
    eng::Object* ring = GetScene().Instantiate(*PrefabBigHoop, root);
    ring->SetLayer(GetObject()->Layer());
    auto* big = ring->GetComponent<QianKunHoopBig>();
    if (!big) {
        GetScene().Destroy(ring);
        FlyOff({});
        return;
    }
    big->SetStartTime(static_cast<float>(Time().Time()));
    // The ring may outlive the hoop (a shield changed meanwhile): it then tells no one.
    eng::Ref<QianKunHoop> self(this);
    big->SetCallback(std::function<void(bool)>([self](bool isSwitch) {
        if (self) self->BigSwitch(isSwitch);
    }));
    big->SetCallback(std::function<void(int)>([self](int left) {
        if (self) self->BigEnd(left);
    }));
    big->SetHitCount(hitCount, false);
    _big = big;
    GetObject()->SetActive(false);
    IsDestroy = true;
}

void QianKunHoop::FlyOff(eng::Vec2 direct) {
    if (auto* area = Area()) area->SetEnabled(false);
    IsDestroy = true;
    GetObject()->SetParent(nullptr, true);
    Tumble(GetObject(), {direct.x * 10, -direct.y * 10}, 0.2f * direct.Length(), direct.x < 0 ? 1.0f : -1.0f);
}

void QianKunHoop::OnDestroy() {
    // A ring still around the wearer goes with its hoop; a broken one falls on its own.
    if (_big && !_big->IsDestroy) GetScene().Destroy(_big->GetObject());
}

void QianKunHoop::BigSwitch(bool isSwitch) { IsDestroy = isSwitch; }

void QianKunHoop::BigEnd(int hitCount) {
    _hitCount = hitCount;
    GetObject()->SetActive(true);
    IsDestroy = false;
    _big.Reset();
}
