/*
 * Checks how TextResources turns a name into the text of a file below a data folder, which comes
 * from the scene's AppPaths or directly from the constructor. Load returns the content unchanged,
 * or nullopt if there is no such file or the name is refused.
 */
#include <gtest/gtest.h>

#include "engine/assets/AppPaths.h"
#include "engine/assets/TextResources.h"
#include "engine/scene/Scene.h"
#include "tests/engine/assets/AssetFixtures.h"

TEST(TextResources, ServesTheTableTextExactlyByNameWithOrWithoutTxt) {
    assets_test::TempFolder dir;
    const std::string table = "-- id,name\r\n1, Spear ,5\n\n";  // kept as written: the tables parse it
    dir.Write("Config/weapon.txt", table);
    dir.Write("Config/Enemy/1/enemymaxrate.txt", "1,2\n");
    dir.Write("Config/notes", "bare");
    eng::Scene scene;
    scene.Get<eng::AppPaths>().dataDir = dir.Path();
    eng::TextResources text(scene);
    EXPECT_EQ(text.Load("Config/weapon"), table);
    EXPECT_EQ(text.Load("Config/weapon.txt"), table);
    EXPECT_EQ(text.Load("Config/Enemy/1/enemymaxrate"), "1,2\n");
    // There is no notes.txt, so the file must be found under the bare name.
    EXPECT_EQ(text.Load("Config/notes"), "bare");
    EXPECT_EQ(text.Load("Config/boss"), std::nullopt);
}

TEST(TextResources, RefusesNamesThatCouldLeaveTheDataFolder) {
    assets_test::TempFolder root;
    // This file really exists above the data folder, so a name that climbed out would return its
    // text.
    root.Write("secret.txt", "do not serve");
    root.Write("data/Config/weapon.txt", "ok");
    eng::TextResources text(root.Path() / "data");
    const char* refused[] = {"../x", "../secret", "Config/../../secret", "..", "/etc/passwd",
                             "Config\\..\\..\\secret", "C:/secret", ""};
    for (const char* name : refused) {
        EXPECT_FALSE(eng::TextResources::IsSafeName(name)) << name;
        EXPECT_EQ(text.Load(name), std::nullopt) << name;
    }
    EXPECT_TRUE(eng::TextResources::IsSafeName("Config/./weapon"));
    // Only a whole ".." segment steps upwards; two dots within a longer name do not.
    EXPECT_TRUE(eng::TextResources::IsSafeName("Config/a..b"));
    EXPECT_EQ(text.Load("Config/weapon"), "ok");
}
