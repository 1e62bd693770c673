#include "game/enemies/SkeletonBoundingBoxFollow.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "BodyFixture.h"
#include "engine/physics/Collider2D.h"

using namespace body_test;

namespace {

// A skeleton whose head bone has two boxes in one slot and whose arm has one; it makes no
// colliders of its own, so the follower is what keeps them.
const char* kSkeleton = R"({"name": "Boss", "components": [
    {"type": "SkeletonAnimation", "CreateBoundingBoxes": false,
     "Bones": [{"Name": "head", "Path": "Head"}, {"Name": "arm", "Path": "Arm"}],
     "Slots": [{"Name": "face", "Bone": "head", "BoundingBoxes": [
                   {"Name": "Skull", "Points": [[0, 0], [40, 0], [20, 30]]},
                   {"Name": "Jaw", "Size": [20, 10]}]},
               {"Name": "hand", "Bone": "arm", "BoundingBoxes": [{"Name": "Fist", "Size": [10, 10]}]}]},
    {"type": "SkeletonBoundingBoxFollow", "UtilityBone": "Head"}],
  "children": [{"name": "Head", "tag": "Person"}, {"name": "Arm"}]})";

}  // namespace

TEST(SkeletonBoundingBoxFollow, KeepsTriggerCollidersOnTheFollowedBonesBoxesOnly) {
    eng::Scene scene(7);
    eng::Object* root = scene.Instantiate(BodyTemplate(kSkeleton));
    Frames(scene, 1);
    auto* follow = root->GetComponent<SkeletonBoundingBoxFollow>();
    ASSERT_EQ(follow->boundingBoxTable.size(), 1u);
    EXPECT_EQ(follow->boundingBoxTable.at("face").size(), 2u);

    eng::Object* skull = root->Find("Head/[BoundingBox]Skull");
    ASSERT_NE(skull, nullptr);
    auto* collider = skull->GetComponent<eng::Collider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->IsTrigger());
    EXPECT_EQ(collider->Points().size(), 3u);
    EXPECT_EQ(skull->Tag(), "Person");  // hits on it count as hits on the head
    EXPECT_NE(root->Find("Head/[BoundingBox]Jaw"), nullptr);
    EXPECT_EQ(root->Find("Arm/[BoundingBox]Fist"), nullptr);

    // A collider that lost its shape gets the box back on the next frame.
    collider->SetPoints({{0, 0}, {1, 0}, {0, 1}});
    Frames(scene, 1);
    EXPECT_EQ(collider->Points()[1], (eng::Vec2{40, 0}));
}
