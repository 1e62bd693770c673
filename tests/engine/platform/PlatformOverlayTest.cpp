/*
 * Exercises ads, banners and purchases with the overlay on screen, using simulated pointer taps in
 * place of scripted answers. Each test makes a request of a platform service, advances the scene
 * until the overlay shows it, taps a control found by its path, and then checks what is visible
 * and which listener callbacks came.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AppPaths.h"
#include "engine/assets/Settings.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/Platform.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/UiSystem.h"
#include "PlatformTestSupport.h"

using platform_test::Advance;

namespace {

// A windowed run (no headless answers): the player answers on the overlay with the pointer.
struct PlatformOverlayTest : ::testing::Test {
    platform_test::FreshDir dir;
    eng::Scene scene{7};
    eng::Input& input = scene.Get<eng::Input>();
    eng::Platform& platform = scene.Get<eng::Platform>();

    void SetUp() override {
        input.SetScreenSize({1920, 1080});
        eng::SaveStore(scene).Open(dir.Path() / "save.db");
        // The waits in the tests are chosen against these delays, so change them together: 1.1
        // seconds covers load_delay, 0.5 covers the store's init_delay.
        scene.Get<eng::Settings>().SetJson(
            {{"ads",
              {{"sdk_key", ""}, {"banner_unit", "b"}, {"interstitial_unit", "i"}, {"rewarded_unit", "r"},
               {"consent_dialog", "applies"}, {"init_delay", 0.5}, {"load_delay", 1}, {"display_delay", 0.1},
               {"interstitial_seconds", 5}, {"rewarded_seconds", 4}, {"reward", {{"label", "coins"}, {"amount", 1}}},
               {"remote", nlohmann::json::object()}}},
             {"store", {{"init_delay", 0.3}, {"confirm_delay", 0.5}, {"products", {{"com.example.noads", "$2.99"}}}}}});
    }

    bool Shown(const std::string& path) {
        eng::Object* o = scene.Find(path);
        // An object that does not exist counts as not shown, so a mistyped path also gives false.
        return o && o->ActiveInHierarchy();
    }
    void Tap(const std::string& path) {
        auto at = scene.Get<eng::UiSystem>().ScreenPointOf(path);
        // A fatal assertion here leaves only Tap; the calling test carries on.
        ASSERT_TRUE(at.has_value()) << path;
        // Press and release get a frame each, so the UI handles the press before the release
        // arrives.
        input.Press(*at);
        scene.Frame(platform_test::kFrame);
        input.BeginFrame();
        input.Release(*at);
        scene.Frame(platform_test::kFrame);
        input.BeginFrame();
    }
};

}  // namespace

TEST_F(PlatformOverlayTest, RewardedClosedEarlyOnTheOverlayPaysNothing) {
    std::vector<std::string> events;
    eng::AdListener l;
    l.rewardedReceivedReward = [&](const std::string&, const std::string&, int) { events.push_back("reward"); };
    l.rewardedHidden = [&](const std::string&) { events.push_back("hidden"); };
    auto& ads = platform.Ads();
    ads.SetListener(l);
    ads.LoadRewarded("r");
    Advance(scene, 1.1f);
    EXPECT_FALSE(Shown("PlatformOverlay/Advertisement"));
    ads.ShowRewarded("r");
    // Past the 0.1 second display delay but well short of the 4 seconds of rewarded_seconds, so
    // the close below comes early and must bring no reward.
    Advance(scene, 0.5f);
    EXPECT_TRUE(Shown("PlatformOverlay/Advertisement"));
    Tap("PlatformOverlay/Advertisement/Close");
    Advance(scene, 0.1f);
    EXPECT_FALSE(Shown("PlatformOverlay/Advertisement"));
    EXPECT_EQ(events, (std::vector<std::string>{"hidden"}));
}

TEST_F(PlatformOverlayTest, BannerStripFollowsTheBanner) {
    auto& ads = platform.Ads();
    ads.CreateBanner("b");
    // Follows CreateBanner with no frame between, so the request to show has to hold until the
    // banner is ready.
    ads.ShowBanner("b");
    Advance(scene, 1.1f);
    EXPECT_TRUE(Shown("PlatformOverlay/Banner"));
    Tap("PlatformOverlay/Banner");  // opens the advertiser's page, full screen
    Advance(scene, 0.1f);
    EXPECT_TRUE(Shown("PlatformOverlay/Advertisement"));
    EXPECT_FALSE(Shown("PlatformOverlay/Banner"));
    Tap("PlatformOverlay/Advertisement/Close");
    // The page is closed first, so it cannot be the reason the strip is missing below.
    ads.HideBanner("b");
    Advance(scene, 0.1f);
    EXPECT_FALSE(Shown("PlatformOverlay/Banner"));
    EXPECT_FALSE(Shown("PlatformOverlay/Advertisement"));
}

TEST_F(PlatformOverlayTest, PurchaseDialogBuysOnce) {
    int bought = 0;
    eng::PurchaseListener l;
    l.purchased = [&](const eng::PurchaseReceipt&) { ++bought; };
    auto& store = platform.Purchases();
    store.Initialize({{"com.example.noads", eng::ProductKind::NonConsumable}}, l);
    Advance(scene, 0.5f);
    store.Purchase("com.example.noads");
    Advance(scene, 0.1f);
    ASSERT_TRUE(Shown("PlatformOverlay/PurchaseDialog"));
    Tap("PlatformOverlay/PurchaseDialog/Card/Buy");
    // The dialog must go within the two frames of the tap, before the 0.5 second confirmation is
    // due.
    EXPECT_FALSE(Shown("PlatformOverlay/PurchaseDialog"));
    Advance(scene, 1);
    EXPECT_EQ(bought, 1);
}
