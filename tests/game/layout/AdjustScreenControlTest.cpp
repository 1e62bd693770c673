/*
 * Tests the fit of a 1920 by 1080 design to other screens, and the layout pieces that depend on
 * it. Init works from the screen size and leaves the fitted size behind static getters, so each
 * case sets the screen first and then calls Init. The edge and banner components are added after
 * that and do their work as frames run.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/layout/AdjustRightMountain.h"
#include "game/layout/AdjustScreenControl.h"
#include "game/layout/BannerAdsAdjust.h"

TEST(AdjustScreenControl, FitsTheFrameAndGivesTheSurplusToOneAxis) {
    const struct {
        float w, h, trueW, trueH, offW, offH;
    } cases[] = {{1920, 1080, 1920, 1080, 0, 0}, {2340, 1080, 2340, 1080, 210, 0},
                 {1440, 1080, 1920, 1440, 0, 180}, {1280, 720, 1920, 1080, 0, 0}};
    // At 2340 by 1080 the extra width is 420, which is 210 on each side. At 1440 by 1080 the width
    // stays 1920 and the height becomes 1920 * 1080 / 1440 = 1440, which leaves 180 above and
    // below.
    for (auto c : cases) {
        eng::Scene scene;
        scene.Get<eng::Input>().SetScreenSize({c.w, c.h});
        eng::Object* camera = scene.CreateObject("Camera");
        auto* cam = camera->AddComponent<eng::Camera>();
        auto* fit = camera->AddComponent<AdjustScreenControl>();
        fit->ResizeWidth = 1920;
        fit->ResizeHeight = 1080;
        fit->Init();
        EXPECT_FLOAT_EQ(AdjustScreenControl::TrueWidth(), c.trueW) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(AdjustScreenControl::TrueHeight(), c.trueH) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(fit->OffsetWidthHalf(), c.offW);
        EXPECT_FLOAT_EQ(fit->OffsetHeightHalf(), c.offH);
        EXPECT_FLOAT_EQ(cam->HalfHeight(), c.trueH / 2);
    }
}

TEST(AdjustScreenControl, EdgeObjectsShiftOnceAndBannerGrowsOnWideScreens) {
    for (float width : {2340.0f, 1920.0f}) {
        eng::Scene scene;
        scene.Get<eng::Input>().SetScreenSize({width, 1080});
        auto* fit = scene.CreateObject("Camera")->AddComponent<AdjustScreenControl>();
        fit->ResizeWidth = 1920;
        fit->ResizeHeight = 1080;
        fit->Init();
        eng::Object* right = scene.CreateObject("Right");
        right->SetLocalPosition({100, 5, 0});
        right->AddComponent<AdjustRightMountain>();
        eng::Object* banner = scene.CreateObject("Banner");
        auto* rect = banner->AddComponent<eng::RectTransform>();
        rect->SetSize({800, 150});
        banner->AddComponent<BannerAdsAdjust>();
        scene.Frame(1 / 60.0f);
        // The second frame would expose a repeated shift: 100 + 210 gives 310, and shifting again
        // would give 520.
        scene.Frame(1 / 60.0f);
        const bool wide = width == 2340;
        EXPECT_FLOAT_EQ(right->LocalPosition().x, wide ? 310 : 100);
        EXPECT_FLOAT_EQ(rect->Size().y, wide ? 210 : 150);
        EXPECT_FLOAT_EQ(rect->Size().x, 800);
    }
}
