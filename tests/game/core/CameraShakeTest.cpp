/*
 * Checks that a camera shake begun during another replaces it and ends at the camera's true
 * resting place, not at the offset where it cut in.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"

TEST(GameManager, CameraShakesReplaceEachOtherAndSettleWhereTheyStarted) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    eng::Object* camera = GameManager::Instance->CameraMain->GetObject();
    // Must be read before the first shake moves the camera.
    const eng::Vec3 rest = camera->LocalPosition();
    GameManager::Instance->CameraShake();
    game.RunSeconds(0.3);
    EXPECT_NE(camera->LocalPosition(), rest);
    GameManager::Instance->CameraShakeSmall();  // stops the first, shakes afresh
    game.RunSeconds(0.6);
    EXPECT_EQ(camera->LocalPosition(), rest);
}
