/*
 * Gives the named bounding boxes of the followed bone trigger polygons and keeps their outlines
 * equal to the table's. Init fills the table from the skeleton's slots, and LateUpdate calls it
 * each frame for as long as the table is empty. The colliders sit on child objects of the bone, so
 * they move with it, and later frames find them again by name.
 */
#include "game/enemies/SkeletonBoundingBoxFollow.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

ENG_COMPONENT(SkeletonBoundingBoxFollow)

void SkeletonBoundingBoxFollow::Describe(eng::Fields<SkeletonBoundingBoxFollow>& f) {
    f.Field("UtilityBone", &SkeletonBoundingBoxFollow::UtilityBone);
}

// The skeleton above this component comes first; the one above the followed bone is the fallback.
eng::SkeletonAnimation* SkeletonBoundingBoxFollow::Skeleton() const {
    if (auto* own = GetComponentInParent<eng::SkeletonAnimation>()) return own;
    return UtilityBone ? UtilityBone->GetComponentInParent<eng::SkeletonAnimation>() : nullptr;
}

void SkeletonBoundingBoxFollow::Init() {
    eng::SkeletonAnimation* skeleton = Skeleton();
    if (!skeleton || !UtilityBone) return;
    const eng::SkeletonBone* bone = nullptr;
    for (const eng::SkeletonBone& b : skeleton->Bones())
        if (b.object == UtilityBone.Get()) bone = &b;
    if (!bone) return;  // not bound to the skeleton yet
    boundingBoxTable.clear();
    // Slots without boxes are left out, so a bone that has none leaves the table empty and the
    // search repeats next frame.
    for (const eng::SkeletonSlot& slot : skeleton->Slots())
        if (slot.bone == bone->name && !slot.boundingBoxes.empty()) boundingBoxTable[slot.name] = slot.boundingBoxes;
}

void SkeletonBoundingBoxFollow::LateUpdate() {
    if (boundingBoxTable.empty()) Init();
    // A filled table does not prove that the bone is still there, so the reference is tested every
    // frame.
    if (!UtilityBone) return;
    eng::Object* bone = UtilityBone.Get();
    for (const auto& [slot, boxes] : boundingBoxTable) {
        for (const eng::SkeletonBoundingBox& box : boxes) {
            eng::Object* holder = bone->FindChild(kBoxPrefix + box.name);
            if (!holder) {
                holder = GetScene().CreateObject(kBoxPrefix + box.name, bone);
                // Blows are told apart by tag, as in the blade's test for "Person", so a new
                // holder takes its bone's tag and layer.
                holder->SetTag(bone->Tag());
                holder->SetLayer(bone->Layer());
            }
            auto* collider = holder->GetComponent<eng::Collider2D>();
            if (collider) {
                // Only a change rebuilds the shape in the physics world.
                if (collider->Points() != box.points) collider->SetPoints(box.points);
                continue;
            }
            collider = holder->AddComponent<eng::Collider2D>();
            collider->SetShape(eng::ColliderShape::Polygon);
            collider->SetPoints(box.points);
            collider->SetIsTrigger(true);
        }
    }
}
