/*
 * Checks the platform object with the real settings file, a save path in a temporary folder and
 * headless answers. The tests look at the shape of the configured ids, the environment's choice of
 * ad answers, the location of the event files and the counting of haptic impacts. Some cast a
 * service to its local class to read its state, which is valid only while the platform creates
 * that class.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/AppPaths.h"
#include "engine/assets/Settings.h"
#include "engine/platform/FileAnalyticsChannel.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/LocalHaptics.h"
#include "engine/platform/LocalPurchaseService.h"
#include "engine/platform/Platform.h"
#include "PlatformTestSupport.h"

namespace {

struct PlatformTest : ::testing::Test {
    platform_test::FreshDir dir;
    eng::Scene scene{7};
    eng::Platform& platform = scene.Get<eng::Platform>();
    void SetUp() override {
        // Set before a test asks for a service, because the event files are placed in this file's
        // folder.
        scene.Get<eng::AppPaths>().saveFile = dir.Path() / "save.db";
        const char* data = std::getenv("BRIGHTKEEP_DATA");  // set by ctest; else run from tests/
        std::ifstream in(std::filesystem::path(data ? data : "../data") / "settings.json");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // settings.
        ASSERT_TRUE(in) << "no settings.json";
        scene.Get<eng::Settings>().SetJson(nlohmann::json::parse(in));
        platform.SetHeadless(true);
    }
};

}  // namespace

// The shipped settings hold identifiers of the right shape for every service.
TEST_F(PlatformTest, ShippedSettingsHaveWellFormedIds) {
    const eng::AdIds& ids = platform.AdIdentifiers();
    // Only length and alphabet are checked: a truncated id fails, a different one of the same
    // shape passes.
    EXPECT_EQ(ids.sdkKey.size(), 86u);
    for (const std::string& unit : {ids.bannerUnit, ids.interstitialUnit, ids.rewardedUnit}) {
        EXPECT_EQ(unit.size(), 16u);
        EXPECT_EQ(unit.find_first_not_of("0123456789abcdef"), std::string::npos) << unit;
    }
    const auto& settings = scene.Get<eng::Settings>();
    EXPECT_EQ(settings.String("analytics/attribution/dev_key").size(), 22u);
    EXPECT_EQ(settings.String("store/application_id"), "com.tarvo.brightkeep");
    EXPECT_TRUE(platform.Ads().RemoteString("inter_time_frequency", "").size() > 0);
    EXPECT_TRUE(platform.Links().Open("market://details?id=com.tarvo.brightkeep"));
    EXPECT_FALSE(platform.Links().Open("https://example.invalid"));
    // Every key the services read is there: a missing one would stop the game when first used.
    EXPECT_NO_THROW(eng::LocalPurchaseService::Config::FromSettings(settings));
    EXPECT_NO_THROW(platform.Locale());
    for (const char* key : {"window/title", "window/width", "window/height", "window/vsync"})
        EXPECT_NE(settings.Find(key), nullptr) << key;
}

TEST_F(PlatformTest, HeadlessAdsFollowTheEnvironment) {
    // Set after SetHeadless but before this test first calls Ads(), so the policy must not be
    // fixed any earlier than that call.
    platform_test::ScopedEnv env("BRIGHTKEEP_ADS", "cancel");
    auto& ads = static_cast<eng::LocalAdService&>(platform.Ads());
    EXPECT_EQ(ads.Policy(), eng::AnswerPolicy::Cancel);
}

TEST_F(PlatformTest, ChannelsWriteIntoTheSaveFolder) {
    bool ready = false;
    platform.Attribution().Initialize([&](bool ok) { ready = ok; });
    platform_test::Advance(scene, 0.1f);
    EXPECT_TRUE(ready);
    platform.Attribution().LogEvent("af_login");
    platform.Social().LogEvent("level_attempt", {{"level", "3"}});
    // No frame runs after LogEvent, so the files must exist as soon as it returns.
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "attribution_events.jsonl"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "social_events.jsonl"));
}

TEST_F(PlatformTest, ChannelFileSettingThatLeavesTheSaveFolderFallsBackToTheDefault) {
    // The third case does not begin with "..", yet it goes down one folder and up two, ending
    // above the save folder. A plain subfolder such as logs/ is allowed.
    const std::pair<const char*, const char*> cases[] = {
        {"../escape.jsonl", "social_events.jsonl"},     {"/tmp/escape.jsonl", "social_events.jsonl"},
        {"a/../../escape.jsonl", "social_events.jsonl"}, {"", "social_events.jsonl"},
        {"mine.jsonl", "mine.jsonl"},                   {"logs/mine.jsonl", "logs/mine.jsonl"},
    };
    for (auto [setting, file] : cases) {
        // A new scene for each case makes its platform build the channel from the setting under
        // test.
        eng::Scene other{7};
        other.Get<eng::AppPaths>().saveFile = dir.Path() / "save.db";
        // Starts from the full shipped settings and changes one key, so the other services still
        // find theirs.
        nlohmann::json json = scene.Get<eng::Settings>().Json();
        json["analytics"]["social"]["file"] = setting;
        other.Get<eng::Settings>().SetJson(json);
        other.Get<eng::Platform>().SetHeadless(true);
        auto& channel = static_cast<eng::FileAnalyticsChannel&>(other.Get<eng::Platform>().Social());
        EXPECT_EQ(channel.File(), dir.Path() / file) << setting;
    }
}

TEST_F(PlatformTest, HapticsCountOnlyWhileOn) {
    auto& haptics = static_cast<eng::LocalHaptics&>(platform.Haptic());
    haptics.Impact(eng::HapticImpact::Light);
    haptics.SetEnabled(false);
    haptics.Impact(eng::HapticImpact::Heavy);
    // Two impacts were requested and one counts. SetEnabled(true) is never called, so haptics must
    // start switched on.
    EXPECT_EQ(haptics.ImpactCount(), 1);
    EXPECT_FALSE(haptics.Enabled());
}
