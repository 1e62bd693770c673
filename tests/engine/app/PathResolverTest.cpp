/*
 * Checks the order in which PathResolver::Resolve chooses the save file and the data folder: the
 * command-line option first, then the environment, then a default place. The environment comes in
 * as a lookup function, so these cases run on a map and do not depend on the machine. Only the
 * last test sets real environment variables, and it removes them again.
 */
#include "engine/app/PathResolver.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/engine/app/AppTestSupport.h"

using eng::AppOptions;
using eng::PathResolver;

namespace {

// The map is captured by value, so the lookup stays valid after the argument is gone. A missing
// name gives nullopt, but a name mapped to an empty string would give that empty string.
eng::EnvLookup Env(std::map<std::string, std::string> vars) {
    return [vars](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

AppOptions With(std::optional<std::filesystem::path> save, std::optional<std::filesystem::path> data) {
    AppOptions o;
    o.save = save;
    o.data = data;
    return o;
}

}  // namespace

TEST(PathResolver, SaveFileFromOptionThenEnvironmentThenUserFolder) {
    const std::map<std::string, std::string> all = {
        {"BRIGHTKEEP_SAVE", "/env/save.db"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};
    struct Case {
        AppOptions options;
        std::map<std::string, std::string> env;
        std::filesystem::path expected;
    };
    // Each case takes away the source that won in the one before. XDG_DATA_HOME is used as it is,
    // giving /xdg/brightkeep/save.db, while HOME gets .local/share added first. With neither set,
    // the path is relative to the current folder.
    const Case cases[] = {
        {With("/opt/s.db", {}), all, "/opt/s.db"},
        {With({}, {}), all, "/env/save.db"},
        {With({}, {}), {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/brightkeep/save.db"},
        {With({}, {}), {{"HOME", "/home/p"}}, "/home/p/.local/share/brightkeep/save.db"},
        {With({}, {}), {}, "./brightkeep/save.db"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathResolver::Resolve(c.options, Env(c.env), "").saveFile, c.expected) << c.expected;
}

TEST(PathResolver, DataFromOptionThenEnvironmentThenBesideTheProgram) {
    TempFolder program;
    // Only this program folder has a data folder inside it. The bare one has none, so its answer
    // falls back to the relative path 'data'.
    std::filesystem::create_directories(program.Path() / "data");
    TempFolder bare;
    const std::map<std::string, std::string> env = {{"BRIGHTKEEP_DATA", "/env/data"}};
    EXPECT_EQ(PathResolver::Resolve(With({}, "/opt/data"), Env(env), program.Path()).dataDir, "/opt/data");
    EXPECT_EQ(PathResolver::Resolve(With({}, {}), Env(env), program.Path()).dataDir, "/env/data");
    EXPECT_EQ(PathResolver::Resolve(With({}, {}), Env({}), program.Path()).dataDir, program.Path() / "data");
    EXPECT_EQ(PathResolver::Resolve(With({}, {}), Env({}), bare.Path()).dataDir, "data");
}

TEST(PathResolver, EmptyEnvironmentValuesCountAsUnset) {
    ::setenv("BRIGHTKEEP_TEST_EMPTY", "", 1);
    EXPECT_FALSE(PathResolver::ProcessEnvironment()("BRIGHTKEEP_TEST_EMPTY").has_value());
    ::setenv("BRIGHTKEEP_TEST_EMPTY", "x", 1);
    // Comparing an optional with a string is false when the optional is empty, so this checks
    // presence and value together.
    EXPECT_EQ(PathResolver::ProcessEnvironment()("BRIGHTKEEP_TEST_EMPTY"), "x");
    ::unsetenv("BRIGHTKEEP_TEST_EMPTY");
}
