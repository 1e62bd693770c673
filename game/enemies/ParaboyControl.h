#pragma once
#include "engine/physics/RigidBody2D.h"
#include "game/enemies/CasterEntranceControl.h"

// The paraboy floats down from above the screen under his umbrella, which falls free when he dies.
class ParaboyControl : public CasterEntranceControl {
public:
    eng::Ref<eng::RigidBody2D> UmbrellaRig;

    void MoveEndHandler() override;
    void RoleDeadAction() override;
    static void Describe(eng::Fields<ParaboyControl>& f);

protected:
    eng::Vec3 EntranceStart(eng::Vec3 placed) const override;
    const char* ArriveTrigger() const override { return "getup"; }
};
