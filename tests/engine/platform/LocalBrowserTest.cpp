/*
 * Checks that the browser passes an address to its opener only when the settings list it, and that
 * a rating link for the configured application turns into the store page address. The fixture's
 * opener records addresses and launches nothing, so tests compare the result of Open with the
 * recorded list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Settings.h"
#include "engine/platform/LocalBrowser.h"

namespace {

struct LocalBrowserTest : ::testing::Test {
    eng::Settings settings;
    std::vector<std::string> opened;
    void SetUp() override {
        // The empty link pairs with the "" case below: a blank setting must not make the empty
        // address one that may be opened.
        settings.SetJson({{"store", {{"application_id", "com.example.game"}}},
                          {"links",
                           {{"store_page", "https://store.example.com/app?id=com.example.game"},
                            {"website", "https://www.example.com"},
                            {"unused", ""}}}});
    }
    eng::LocalBrowser Browser() {
        return eng::LocalBrowser(settings, [this](const std::string& a) {
            opened.push_back(a);
            return true;
        });
    }
};

}  // namespace

TEST_F(LocalBrowserTest, OpensOnlyAddressesFromTheSettings) {
    auto browser = Browser();
    const std::pair<const char*, bool> cases[] = {
        {"https://www.example.com", true},
        {"https://www.example.com/", false},  // not the same address
        {"https://evil.example.net", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"market://details?id=com.example.other", false},
    };
    for (auto [address, allowed] : cases) EXPECT_EQ(browser.Open(address), allowed) << address;
    // A single entry shows that the refused addresses never reached the opener, which a false
    // result alone would not prove.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.example.com"}));
}

TEST_F(LocalBrowserTest, RatingLinkGoesToTheStorePage) {
    auto browser = Browser();
    EXPECT_TRUE(browser.Open("market://details?id=com.example.game"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.com/app?id=com.example.game"}));
}

TEST_F(LocalBrowserTest, SettingsWithoutLinksAreAnErrorNamingThem) {
    eng::Settings empty;
    try {
        eng::LocalBrowser browser(empty, [](const std::string&) { return true; });
        // Reached only when the constructor did not throw.
        ADD_FAILURE() << "made a browser with no addresses to open";
    } catch (const eng::SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("'links'"), std::string::npos) << e.what();
    }
}
