/*
 * Checks that an object created in a scene is found by name.
 */
#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

TEST(Scene, Smoke) {
    eng::Scene scene;
    auto* o = scene.CreateObject("A");
    EXPECT_EQ(scene.Find("A"), o);
}
