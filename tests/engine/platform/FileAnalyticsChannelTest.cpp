/*
 * Events logged through a channel are read back from disk and parsed, one JSON object per line,
 * and the start-up answer is followed through the scene. Each test works in its own directory and
 * scene. The channel takes its PlatformEvents from that scene, and its answers arrive only when
 * the scene is advanced.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/FileAnalyticsChannel.h"
#include "engine/platform/PlatformEvents.h"
#include "PlatformTestSupport.h"

namespace {

// Line ends are dropped, and a file that cannot be opened gives an empty list, which the size
// check then catches.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(FileAnalyticsChannel, EachEventIsOneJsonLine) {
    platform_test::FreshDir dir;
    eng::Scene scene;
    // The test does not create the "deeper" folder itself; the channel has to cope with that.
    auto file = dir.Path() / "deeper" / "social_events.jsonl";
    {
        eng::FileAnalyticsChannel channel(scene.Get<eng::PlatformEvents>(), "social", file);
        channel.LogEvent("GameRestart");
        channel.LogEvent("item_upgrade", {{"content", "Weapon"}, {"level", 4}});
        channel.LogEvent("tutorial_attempt", {{"content", "How \"To\"\nPlay"}});
    }
    eng::FileAnalyticsChannel again(scene.Get<eng::PlatformEvents>(), "social", file);  // appends
    again.LogEvent("fb_mobile_rate");

    auto lines = Lines(file);
    // Three events from the first channel plus one from the second. A line break written raw
    // inside a parameter would raise the count.
    ASSERT_EQ(lines.size(), 4u);
    const char* names[] = {"GameRestart", "item_upgrade", "tutorial_attempt", "fb_mobile_rate"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // With exceptions off, bad JSON gives a discarded value, so the next check fails and
        // prints the line.
        auto j = nlohmann::json::parse(lines[i], nullptr, false);
        ASSERT_TRUE(j.is_object()) << lines[i];
        EXPECT_EQ(j["event"], names[i]);
        EXPECT_TRUE(j["params"].is_object());
        ASSERT_TRUE(j["time"].is_string());
        // The time differs on every run, so only its length of 24 characters is compared.
        EXPECT_EQ(j["time"].get<std::string>().size(), std::string("2026-05-01T12:00:00.250Z").size());
    }
    auto upgrade = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(upgrade["params"]["level"], 4);  // a number stays a number
    EXPECT_EQ(nlohmann::json::parse(lines[2])["params"]["content"], "How \"To\"\nPlay");
}

TEST(FileAnalyticsChannel, ChannelThatNeedsAKeyStaysOffWithoutOne) {
    platform_test::FreshDir dir;
    eng::Scene scene;
    eng::FileAnalyticsChannel keyed(scene.Get<eng::PlatformEvents>(), "attribution", dir.Path() / "a.jsonl", true,
                                    "K3yK3yK3yK3yK3yK3yK3yK");
    eng::FileAnalyticsChannel missing(scene.Get<eng::PlatformEvents>(), "attribution", dir.Path() / "b.jsonl", true, "");
    std::vector<bool> answers;
    keyed.Initialize([&](bool ready) { answers.push_back(ready); });
    missing.Initialize([&](bool ready) { answers.push_back(ready); });
    // Initialize must not call back from inside itself; both answers come with the Advance below,
    // in the order of the calls.
    EXPECT_TRUE(answers.empty());
    platform_test::Advance(scene, 0.1f);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(keyed.IsInitialized());
    EXPECT_FALSE(missing.IsInitialized());
}
