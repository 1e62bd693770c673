/*
 * The ad service is driven through its public calls while simulated time is advanced, and the
 * order of its callbacks is compared with a list of strings. The fixture's listener turns each
 * callback into such a string, adding the code for failures, so a missing, repeated or misplaced
 * event fails the same comparison. A full-screen ad is loaded, waits out its load delay, is shown
 * after a display delay, and then ends by Close or by the answer policy. The last test leaves the
 * fixture aside to check settings and log output.
 */
#include <gtest/gtest.h>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <string>
#include <vector>

#include "engine/assets/Settings.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/PlatformEvents.h"
#include "PlatformTestSupport.h"

using platform_test::Advance;
using Format = eng::LocalAdService::Format;

namespace {

const std::string kBanner = "1111111111111111", kInter = "2222222222222222", kReward = "3333333333333333";

// The tests' waiting times follow from these delays: 2.1 s is just past a load, 0.3 s just past a
// display, and a rewarded ad pays 0.2 + 6 = 6.2 s after it is asked for.
eng::LocalAdService::Config TestConfig() {
    eng::LocalAdService::Config c;
    c.ids = {std::string(86, 'k'), kBanner, kInter, kReward};
    c.initDelay = 0.5f;
    c.loadDelay = 2;
    c.displayDelay = 0.2f;
    c.interstitialSeconds = 3;
    c.rewardedSeconds = 6;
    // Text, a number and a boolean are mixed so that the reading functions have to convert between
    // them.
    c.remote = {{"inter_time_frequency", "30"}, {"as_number", 45}, {"flag", true}, {"flag_text", "true"}};
    return c;
}

// The scene is declared before the service because the service is built from the scene's
// PlatformEvents, and members are destroyed in reverse order. Under the Ask policy an ad stays up
// until the test closes it.
struct LocalAdServiceTest : ::testing::Test {
    eng::Scene scene{7};
    eng::LocalAdService ads{scene.Get<eng::PlatformEvents>(), TestConfig(), eng::AnswerPolicy::Ask};
    std::vector<std::string> events;
    int rewards = 0;

    void SetUp() override {
        eng::AdListener l;
        // The returned callback keeps only the name's pointer, which is fine for string literals
        // since they live as long as the program.
        auto unit = [this](const char* name) { return [this, name](const std::string&) { events.push_back(name); }; };
        auto failure = [this](const char* name) {
            return [this, name](const std::string&, int code) { events.push_back(name + std::to_string(code)); };
        };
        l.initialized = [this](eng::ConsentDialogState s) { events.push_back("init" + std::to_string(int(s))); };
        l.bannerLoaded = unit("bannerLoaded");
        l.bannerExpanded = unit("bannerExpanded");
        l.bannerCollapsed = unit("bannerCollapsed");
        l.interstitialLoaded = unit("interLoaded");
        l.interstitialDisplayed = unit("interDisplayed");
        l.interstitialHidden = unit("interHidden");
        l.interstitialDisplayFailed = failure("interFailed");
        l.interstitialLoadFailed = failure("interLoadFailed");
        l.rewardedLoaded = unit("rewardLoaded");
        l.rewardedDisplayed = unit("rewardDisplayed");
        l.rewardedHidden = unit("rewardHidden");
        l.rewardedDisplayFailed = failure("rewardFailed");
        l.rewardedReceivedReward = [this](const std::string&, const std::string&, int) {
            ++rewards;
            events.push_back("reward");
        };
        ads.SetListener(l);
    }

    // Leaves a rewarded ad ready and the event list empty, so a test sees only what follows. A
    // failed ASSERT returns from this helper alone; the calling test goes on.
    void LoadRewarded() {
        ads.LoadRewarded(kReward);
        Advance(scene, 2.1f);
        ASSERT_TRUE(ads.IsRewardedReady(kReward));
        events.clear();
    }
};

}  // namespace

TEST_F(LocalAdServiceTest, InitializeAnswersOnceWithTheConsentState) {
    ads.Initialize();
    ads.Initialize();
    EXPECT_FALSE(ads.IsInitialized());  // answers come later, never inside the call
    // One second is past the 0.5 s start-up delay, and two calls must still give a single answer.
    Advance(scene, 1);
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(events, (std::vector<std::string>{"init1"}));
}

TEST_F(LocalAdServiceTest, InterstitialIsNotReadyBeforeItsLoadDelay) {
    ads.LoadInterstitial(kInter);
    Advance(scene, 1.9f);
    EXPECT_FALSE(ads.IsInterstitialReady(kInter));
    // Asked for at 1.9 s of a 2 s load, the ad fails as not ready. That failed attempt must not
    // disturb the load, which is complete at 2.15 s.
    ads.ShowInterstitial(kInter);
    Advance(scene, 0.05f);
    EXPECT_EQ(events, (std::vector<std::string>{"interFailed" + std::to_string(eng::kAdNotReady)}));
    Advance(scene, 0.2f);
    EXPECT_TRUE(ads.IsInterstitialReady(kInter));
    // Readiness goes by format as well as by unit: the rewarded unit is no interstitial.
    EXPECT_FALSE(ads.IsInterstitialReady(kReward));
}

TEST_F(LocalAdServiceTest, InterstitialShowsOnceAndClosesWithTheButton) {
    ads.LoadInterstitial(kInter);
    Advance(scene, 2.1f);
    events.clear();
    ads.ShowInterstitial(kInter);
    EXPECT_FALSE(ads.IsInterstitialReady(kInter));  // used up: the game loads the next
    Advance(scene, 0.3f);
    EXPECT_EQ(ads.Showing(), Format::Interstitial);
    // Of the 0.3 s that passed, 0.2 went to the display delay, so only 0.1 of the 3 s has been
    // counted down.
    EXPECT_NEAR(ads.SecondsLeft(), 3 - 0.1f, 0.05f);
    Advance(scene, 10);  // the player looks away: it stays up until closed
    EXPECT_EQ(ads.Showing(), Format::Interstitial);
    ads.Close();
    Advance(scene, 0.05f);
    EXPECT_EQ(events, (std::vector<std::string>{"interDisplayed", "interHidden"}));
    EXPECT_EQ(ads.Showing(), Format::None);
}

TEST_F(LocalAdServiceTest, UnknownUnitFailsToLoad) {
    ads.LoadInterstitial("ffffffffffffffff");
    Advance(scene, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"interLoadFailed" + std::to_string(eng::kAdNoFill)}));
}

TEST_F(LocalAdServiceTest, RewardedWatchedToTheEndPaysOnce) {
    LoadRewarded();
    // Under Succeed the ad plays to its end and closes itself; the test never calls Close.
    ads.SetPolicy(eng::AnswerPolicy::Succeed);
    ads.ShowRewarded(kReward);
    Advance(scene, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"rewardDisplayed", "reward", "rewardHidden"}));
    EXPECT_EQ(rewards, 1);
}

TEST_F(LocalAdServiceTest, RewardedClosedEarlyPaysNothing) {
    LoadRewarded();
    ads.ShowRewarded(kReward);
    // Only 2.8 of the 6 s have been watched at this point, so no reward is due.
    Advance(scene, 3);
    EXPECT_FALSE(ads.RewardEarned());
    ads.Close();
    Advance(scene, 10);  // the countdown that was running must not pay later
    EXPECT_EQ(events, (std::vector<std::string>{"rewardDisplayed", "rewardHidden"}));
    EXPECT_EQ(rewards, 0);
}

TEST_F(LocalAdServiceTest, RewardedWatchedThenClosedByThePlayer) {
    LoadRewarded();
    ads.ShowRewarded(kReward);
    Advance(scene, 6.5f);
    EXPECT_TRUE(ads.RewardEarned());
    EXPECT_FLOAT_EQ(ads.SecondsLeft(), 0);
    ads.Close();
    // The second Close finds nothing showing and must not add another hidden event.
    ads.Close();
    Advance(scene, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"rewardDisplayed", "reward", "rewardHidden"}));
}

TEST_F(LocalAdServiceTest, ScriptedCancelAndFail) {
    LoadRewarded();
    // Cancel still shows the ad and hides it again but pays nothing, whereas Fail further down
    // never gets as far as displaying it.
    ads.SetPolicy(eng::AnswerPolicy::Cancel);
    ads.ShowRewarded(kReward);
    Advance(scene, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"rewardDisplayed", "rewardHidden"}));

    // The list is cleared before the load here, not after it, which is why rewardLoaded appears in
    // the second expectation.
    events.clear();
    ads.LoadRewarded(kReward);
    Advance(scene, 2.1f);
    ads.SetPolicy(eng::AnswerPolicy::Fail);
    ads.ShowRewarded(kReward);
    Advance(scene, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"rewardLoaded", "rewardFailed" + std::to_string(eng::kAdDisplayFailed)}));
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(ads.Showing(), Format::None);
}

TEST_F(LocalAdServiceTest, SecondFullScreenAdWhileOneShowsFails) {
    LoadRewarded();
    ads.LoadInterstitial(kInter);
    Advance(scene, 2.1f);
    events.clear();
    ads.ShowRewarded(kReward);
    // The rewarded ad is still in its display delay but already holds the screen, so the
    // interstitial's failure is reported before rewardDisplayed.
    ads.ShowInterstitial(kInter);
    Advance(scene, 0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"interFailed" + std::to_string(eng::kAdAlreadyShowing),
                                                "rewardDisplayed"}));
    EXPECT_TRUE(ads.IsInterstitialReady(kInter));  // still there for later
}

TEST_F(LocalAdServiceTest, BannerShowsOnceLoadedAndExpandsWhenClicked) {
    // The early request is not remembered: once loaded, the banner stays hidden until it is asked
    // for again.
    ads.ShowBanner(kBanner);  // not created yet: nothing
    ads.CreateBanner(kBanner);
    Advance(scene, 2.1f);
    EXPECT_FALSE(ads.IsBannerVisible());
    ads.ShowBanner(kBanner);
    EXPECT_TRUE(ads.IsBannerVisible());
    ads.ClickBanner();
    EXPECT_EQ(ads.Showing(), Format::Banner);
    ads.Close();
    ads.HideBanner(kBanner);
    EXPECT_FALSE(ads.IsBannerVisible());
    ads.ClickBanner();  // a hidden banner cannot be tapped
    Advance(scene, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"bannerLoaded", "bannerExpanded", "bannerCollapsed"}));
}

TEST_F(LocalAdServiceTest, ConsentFlags) {
    EXPECT_FALSE(ads.HasUserConsent());
    ads.SetHasUserConsent(true);
    ads.SetIsAgeRestrictedUser(true);
    ads.SetDoNotSell(true);
    EXPECT_TRUE(ads.HasUserConsent());
    EXPECT_TRUE(ads.IsAgeRestrictedUser());
    EXPECT_TRUE(ads.DoNotSell());
}

TEST_F(LocalAdServiceTest, RemoteVariables) {
    EXPECT_EQ(ads.RemoteString("inter_time_frequency", ""), "30");
    // A number in the remote values is handed out as text.
    EXPECT_EQ(ads.RemoteString("as_number", ""), "45");
    EXPECT_EQ(ads.RemoteString("missing", "none"), "none");
    EXPECT_FALSE(ads.RemoteBool("inter_time_frequency", false));
    EXPECT_TRUE(ads.RemoteBool("flag", false));
    EXPECT_TRUE(ads.RemoteBool("flag_text", false));
    // The default is true here so that the answer can only come from the default, not from a
    // missing name being read as false.
    EXPECT_TRUE(ads.RemoteBool("missing", true));
}

TEST(LocalAdServiceSettings, ReadsTheAdsSectionAndNeverLogsTheKey) {
    eng::Settings settings;
    // The key is 2 + 82 + 2 = 86 characters long, the same length as the one in TestConfig.
    const std::string key = "Zq" + std::string(82, 'x') + "-9";
    nlohmann::json ads = {{"sdk_key", key},
                          {"banner_unit", "0123456789abcdef"},
                          {"interstitial_unit", "fedcba9876543210"},
                          {"rewarded_unit", "00112233445566ff"},
                          {"init_delay", 0.5},
                          {"load_delay", 2},
                          {"display_delay", 0.3},
                          {"interstitial_seconds", 5},
                          {"rewarded_seconds", 12},
                          {"reward", {{"label", "coins"}, {"amount", 3}}},
                          {"consent_dialog", "does_not_apply"},
                          {"remote", {{"inter_time_frequency", "60"}}}};
    settings.SetJson({{"ads", ads}});
    auto config = eng::LocalAdService::Config::FromSettings(settings);
    EXPECT_EQ(config.ids.bannerUnit, "0123456789abcdef");
    EXPECT_FLOAT_EQ(config.rewardedSeconds, 12);
    EXPECT_EQ(config.rewardAmount, 3);
    EXPECT_EQ(config.consentState, eng::ConsentDialogState::DoesNotApply);

    // A key left out is an error naming it, not a made-up value.
    ads.erase("load_delay");
    settings.SetJson({{"ads", ads}});
    // A try block is used instead of EXPECT_THROW because the message is checked too; reaching
    // ADD_FAILURE means nothing was thrown.
    try {
        eng::LocalAdService::Config::FromSettings(settings);
        ADD_FAILURE() << "read the ads section without its load delay";
    } catch (const eng::SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("'ads/load_delay'"), std::string::npos) << e.what();
    }

    // The ring buffer keeps the last 64 messages in memory. The old default logger is held so that
    // it can be put back for later tests.
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    // Set after the capturing logger is in place so that it applies to it, letting debug messages
    // be searched as well.
    spdlog::set_level(spdlog::level::debug);
    {
        eng::Scene scene;
        eng::LocalAdService ads(scene.Get<eng::PlatformEvents>(), config, eng::AnswerPolicy::Succeed);
        ads.SetSdkKey(key);
        ads.SetSdkKey(key.substr(0, 40));  // malformed: warned about, still not shown
        ads.Initialize();
        Advance(scene, 1);
        EXPECT_TRUE(ads.IsInitialized());
    }
    // The service is gone by now, so anything it logged while being destroyed has been captured
    // too.
    spdlog::set_default_logger(previous);
    auto lines = sink->last_formatted();
    // Without this check the loop below would pass on an empty log and prove nothing.
    EXPECT_FALSE(lines.empty());
    // The first 40 characters are common to the full key and the shortened one, so one search
    // covers both.
    for (const auto& line : lines) EXPECT_EQ(line.find(key.substr(0, 40)), std::string::npos) << line;
}
