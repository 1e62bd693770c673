#include "game/enemies/ParaboyControl.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/layout/AdjustScreenControl.h"

ENG_COMPONENT(ParaboyControl)

void ParaboyControl::Describe(eng::Fields<ParaboyControl>& f) {
    f.Inherit<CasterControl>()
        .Field("UmbrellaRig", &ParaboyControl::UmbrellaRig)
        .Message("MoveEndHandler", &ParaboyControl::MoveEndHandler);
}

eng::Vec3 ParaboyControl::EntranceStart(eng::Vec3 placed) const {
    return {placed.x, AdjustScreenControl::TrueHeight() * 0.5f + 100, placed.z};
}

void ParaboyControl::MoveEndHandler() {
    DelayStart();
    if (eng::Animator* anim = Anim(); anim && anim->HasParameter("hit")) anim->ResetTrigger("hit");
    _isCanAttack = true;
}

void ParaboyControl::RoleDeadAction() {
    CasterEntranceControl::RoleDeadAction();
    if (UmbrellaRig && UmbrellaRig->GetObject()->ActiveInHierarchy()) UmbrellaRig->SetBodyType(eng::BodyType::Dynamic);
}
