/*
 * Checks how a zip's directory is read from bytes in memory: which entry names are refused, and
 * that damaged or ambiguous archives throw ZipError. Unsafe returns a text, and an empty one means
 * the name is accepted.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/ZipDirectory.h"
#include "tests/engine/assets/AssetFixtures.h"

TEST(ZipDirectory, NamesThatLeaveTheArchiveAreUnsafe) {
    const std::pair<const char*, bool> cases[] = {
        {"a.json", true},        {"Enemies/Archer/a.json", true}, {"..a/b", true},
        {"/a.json", false},      {"../a.json", false},           {"a/../../b", false},
        {"a//b", false},         {"./a", false},                 {"a\\..\\b", false},
        {"", false},             {"a/..", false},
    };
    for (auto [name, safe] : cases)
        EXPECT_EQ(eng::ZipDirectory::Unsafe(name).empty(), safe) << name;
    // The explicit length keeps the zero byte in the name; without it the string would end after
    // "a".
    EXPECT_FALSE(eng::ZipDirectory::Unsafe(std::string("a\0b", 3)).empty());
}

TEST(ZipDirectory, DamagedDirectoriesAreZipErrors) {
    // Four signature bytes and 18 zeros form the shortest end record, 22 bytes, of a zip without
    // entries.
    std::string end("PK\x05\x06", 4);
    end += std::string(18, '\0');
    std::string pointsPast = end;
    pointsPast[10] = 1;   // one entry
    pointsPast[12] = 46;  // of 46 bytes, but there are none before the end record
    const std::string cases[] = {"", "PK", std::string(100, 'x'), pointsPast};
    for (const std::string& zip : cases)
        EXPECT_THROW(eng::ZipDirectory::Read(zip), eng::ZipError) << zip.size();
    // The unchanged record reads as an empty archive, so pointsPast fails because of its two
    // altered bytes.
    EXPECT_TRUE(eng::ZipDirectory::Read(end).files.empty());
}

TEST(ZipDirectory, TwoEntriesOfOneNameAreAnErrorNamingIt) {
    assets_test::TempFolder dir;
    assets_test::WriteZip(dir.Path() / "t.zip", {{"a.json", "1"}, {"a.json", "2"}});
    std::ifstream in(dir.Path() / "t.zip", std::ios::binary);
    const std::string zip{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        eng::ZipDirectory::Read(zip);
        ADD_FAILURE() << "read";
    } catch (const eng::ZipError& e) {
        EXPECT_NE(std::string(e.what()).find("'a.json'"), std::string::npos) << e.what();
    }
}
