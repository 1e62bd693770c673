/*
 * Adds the bow, string and limbs to the common body; the control moves arms and string directly,
 * but turns and shoots through the methods.
 */
#pragma once
#include "engine/render/LineRenderer.h"
#include "game/enemies/RoleBase.h"

// The bowmen's body: the bow on part 5, the string pulled by part 3.
class ArcherRole : public RoleBase {
public:
    eng::Ref<eng::Object> UpperTrans;
    eng::Ref<eng::Object> ArmTrans;
    // Point 0 is an end of the string and point 1 its pulled middle.
    eng::Ref<eng::LineRenderer> BowLine;
    eng::Ref<eng::Object> ArmTrans2;
    eng::Ref<eng::Object> FootTrans;
    eng::Ref<eng::Object> FootTrans2;

    void SetStatus(bool isDead) override;
    void SetUpperBodyAngle(float angle) override;
    void Attack(bool isPlayer, float force) override;

    void Awake() override;
    static void Describe(eng::Fields<ArcherRole>& f);

protected:
    void ReleaseWeapon() override;
};
