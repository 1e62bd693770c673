#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/scene/Scene.h"
#include "game/battle/WeaponTrail.h"

// The line runs newest first through the last few places, whichever part the object was given
// first; shown again, it starts from where the object is.
TEST(WeaponTrail, TheLineRunsThroughTheLastFewPlacesAndStartsAfreshWhenShown) {
    for (bool lineFirst : {true, false}) {
        eng::Scene scene;
        eng::Object* spear = scene.CreateObject("spear");
        eng::Object* trail = scene.CreateObject("Trail", spear);
        eng::LineRenderer* line = lineFirst ? trail->AddComponent<eng::LineRenderer>() : nullptr;
        trail->AddComponent<WeaponTrail>()->MaxPoints = 3;
        if (!lineFirst) line = trail->AddComponent<eng::LineRenderer>();
        for (int i = 1; i <= 5; ++i) {
            spear->SetPosition({10.0f * i, 0, 0});
            scene.Frame(1 / 60.0f);
        }
        ASSERT_EQ(line->PositionCount(), 3) << lineFirst;
        EXPECT_EQ(line->GetPosition(0), (eng::Vec3{50, 0, 0})) << lineFirst;  // newest first
        EXPECT_EQ(line->GetPosition(2), (eng::Vec3{30, 0, 0})) << lineFirst;

        trail->SetActive(false);
        spear->SetPosition({500, 0, 0});  // moved while hidden: no line back to the old place
        trail->SetActive(true);
        scene.Frame(1 / 60.0f);
        ASSERT_EQ(line->PositionCount(), 1) << lineFirst;
        EXPECT_EQ(line->GetPosition(0), (eng::Vec3{500, 0, 0})) << lineFirst;
    }
}
