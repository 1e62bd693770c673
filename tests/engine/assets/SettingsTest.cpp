/*
 * Reads values from nested JSON by slash-separated paths, using one small document built by Make.
 * Typed reads and At throw a SettingsError with the full path in its text, while Find answers a
 * missing key with a null pointer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/assets/Settings.h"

namespace {

eng::Settings Make() {
    eng::Settings s;
    // "links" is text and not an object, so a path such as "links/store_page" has to step through
    // a plain value; that counts as a missing key, not a wrong type.
    s.SetJson(nlohmann::json::parse(R"({"window": {"title": "Game", "width": 1280}, "links": "none"})"));
    return s;
}

}  // namespace

TEST(Settings, ReadsTextAndNumbersBySlashPath) {
    const eng::Settings s = Make();
    EXPECT_EQ(s.String("window/title"), "Game");
    EXPECT_EQ(s.Number("window/width"), 1280);
    // A path may also stop at an object; this one holds title and width.
    EXPECT_EQ(s.At("window").size(), 2u);
    ASSERT_NE(s.Find("window/width"), nullptr);
    EXPECT_EQ(s.Find("window/height"), nullptr) << "Find is for keys a file may leave out";
}

TEST(Settings, AMissingOrMistypedKeyIsAnErrorNamingIt) {
    const eng::Settings s = Make();
    const struct {
        const char* what;
        std::function<void()> read;
        const char* says;
    } cases[] = {
        {"missing text", [&] { s.String("window/titel"); }, "no key 'window/titel'"},
        {"missing number", [&] { s.Number("window/height"); }, "no key 'window/height'"},
        {"missing section", [&] { s.At("store/products"); }, "no key 'store/products'"},
        {"through a value", [&] { s.At("links/store_page"); }, "no key 'links/store_page'"},
        {"text for a number", [&] { s.Number("window/title"); }, "'window/title' must be a number"},
        {"number for text", [&] { s.String("window/width"); }, "'window/width' must be text"},
    };
    for (auto& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << c.what << ": read without an error";
        } catch (const eng::SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
        }
    }
}
