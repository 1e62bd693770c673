/*
 * Checks how locale names split into language and country, and that an environment variable
 * decides the current locale.
 */
#include <gtest/gtest.h>

#include "engine/platform/SystemLocale.h"
#include "PlatformTestSupport.h"

TEST(SystemLocale, ParsesLocaleNames) {
    struct Case {
        const char* text;
        const char* language;
        const char* country;
    };
    // An encoding after "." and a modifier after "@" are dropped, while C and POSIX name no
    // language and give two empty strings.
    const Case cases[] = {
        {"zh_CN", "zh", "CN"}, {"zh-CN", "zh", "CN"}, {"en_US.UTF-8", "en", "US"}, {"de_DE@euro", "de", "DE"},
        {"fil", "fil", ""},    {"fil_PH", "fil", "PH"}, {"C", "", ""},           {"POSIX", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        auto info = eng::SystemLocale::Parse(c.text);
        EXPECT_EQ(info.language, c.language) << c.text;
        EXPECT_EQ(info.country, c.country) << c.text;
    }
}

TEST(SystemLocale, EnvironmentOverridesTheSystemOnEveryCall) {
    eng::SystemLocale locale("BRIGHTKEEP_TEST_LOCALE");
    {
        platform_test::ScopedEnv env("BRIGHTKEEP_TEST_LOCALE", "zh_CN");
        EXPECT_EQ(locale.Current().language, "zh");
        EXPECT_EQ(locale.Current().country, "CN");
    }
    // The same locale object must now report the new value, so a result cached from the first
    // block would fail.
    platform_test::ScopedEnv env("BRIGHTKEEP_TEST_LOCALE", "fil");
    EXPECT_EQ(locale.Current().language, "fil");
    EXPECT_EQ(locale.Current().country, "");
}
