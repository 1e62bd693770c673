/*
 * Checks that a slot filled in Awake gives out its component only while that component lives, and
 * that a later component can take the slot over.
 */
#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/core/InstanceSlot.h"

namespace {

class Probe : public eng::Component {
public:
    static inline Tarn::InstanceSlot<Probe> Instance;
    void Awake() override { Instance.Set(this); }
};

}  // namespace

TEST(InstanceSlot, ReadsEmptyOnceItsComponentIsDestroyed) {
    eng::Scene scene;
    Probe* first = scene.CreateObject("First")->AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance, first);
    // Destroy only marks the object and FlushDestroys removes it. Probe never clears the slot
    // itself, so the slot has to notice both states.
    scene.Destroy(first->GetObject());
    EXPECT_EQ(Probe::Instance, nullptr);  // marked: already gone for everyone else
    scene.FlushDestroys();
    EXPECT_EQ(Probe::Instance, nullptr);

    Probe* second = scene.CreateObject("Second")->AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance, second);
    EXPECT_EQ(Probe::Instance->GetObject()->Name(), "Second");
}
