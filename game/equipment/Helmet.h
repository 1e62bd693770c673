#pragma once
#include "game/equipment/EquipmentBase.h"

// A worn helmet. While it has hits left the head beneath cannot be struck: blows land on the
// helmet, and all but the last only make the wearer flinch. The last knocks it off and bares
// the head; an enemy may be left dazed.
class Helmet : public EquipmentBase {
public:
    void SetHitCount(int count, bool isPlayer) override;
    void HitFly(eng::Vec2 direct) override;
    static void Describe(eng::Fields<Helmet>& f);

private:
    // The head part the holder point hangs from, with the head's contact area.
    eng::Object* Head() const;
    void SetHeadOpen(bool open) const;
    void Stun(RoleBase* wearer, RoleControlBase* control, eng::Object* head) const;
};
