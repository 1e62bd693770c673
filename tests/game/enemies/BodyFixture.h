#pragma once
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/enemies/RoleControlBase.h"

namespace body_test {

// Counts what the body tells its behaviour.
struct ProbeControl : RoleControlBase {
    int Hits = 0;
    int Deaths = 0;
    std::vector<bool> Buffs;
    void HitAction() override { ++Hits; }
    void RoleDeadAction() override { ++Deaths; }
    void BuffChange(bool isBuff) override { Buffs.push_back(isBuff); }
};

// A small standing body with the house anatomy: parts Head, Body, LegFront, ArmFront (with
// the weapon), LegBack, ArmBack; joints Head, ArmFront, ArmBack, LegFront, LegBack; faces.
// `roleFields` is spliced into the body component ("IsBoss": true, ...).
std::string BodyJson(const std::string& roleType = "CasterRole", const std::string& roleFields = "");
eng::Template BodyTemplate(const std::string& json);
// Instantiates the body standing at the origin and runs one frame, so that it has started.
eng::Object* MakeBody(eng::Scene& scene, const std::string& json);
void Frames(eng::Scene& scene, int count);

}  // namespace body_test
