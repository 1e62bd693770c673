#pragma once
#include "game/equipment/EquipmentBase.h"

namespace eng {
struct Template;
}
class QianKunHoopBig;

// The hoop worn in the shield's place. Its first hit, while it has hits to spare, opens it into a
// great ring around the wearer that takes the next blows for a while; the ring then closes back
// into the hoop with what it has left, or breaks. A hoop with one hit left is knocked off.
class QianKunHoop : public EquipmentBase {
public:
    const eng::Template* PrefabBigHoop = nullptr;

    void HitFly(eng::Vec2 direct) override;
    // The ring's notices: the hoop counts as put away (true) or out again (false) ...
    void BigSwitch(bool isSwitch);
    // ... and the ring closed with `hitCount` hits left, which the hoop takes back.
    void BigEnd(int hitCount);

    QianKunHoopBig* Big() const { return _big.Get(); }

    void OnDestroy() override;
    static void Describe(eng::Fields<QianKunHoop>& f);

private:
    void OpenBig(int hitCount);
    void FlyOff(eng::Vec2 direct);

    eng::Ref<QianKunHoopBig> _big;
};
