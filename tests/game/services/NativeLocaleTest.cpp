/*
 * Pins the code mapping: "CN" comes back as "cn", "fil" is cut to "fi" unless the flag is true,
 * and empty input gives a default.
 */
#include <gtest/gtest.h>

#include "game/services/NativeLocale.h"

TEST(NativeLocale, CodesAreShortenedLowerCasedOrDefaulted) {
    EXPECT_EQ(NativeLocale::LanguageOf("zh", false), "zh");
    EXPECT_EQ(NativeLocale::CountryOf("CN"), "cn");
    EXPECT_EQ(NativeLocale::LanguageOf("fil", false), "fi");
    EXPECT_EQ(NativeLocale::LanguageOf("fil", true), "fil");
    EXPECT_EQ(NativeLocale::LanguageOf("", false), "default_en");
    EXPECT_EQ(NativeLocale::LanguageOf("", true), "default_en-US");
    EXPECT_EQ(NativeLocale::CountryOf(""), "default_en");
}
