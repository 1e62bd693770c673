// Worn pieces through the executable, on the practice ground's script.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

// The hits left on the worn piece of that name, or -1 when it is not worn.
int Hits(const nlohmann::json& wears, const std::string& piece) {
    for (const auto& w : wears)
        if (w["piece"] == piece) return w["hits"];
    return -1;
}

}  // namespace

TEST(DuelEquipment, ASpearKnocksTheArchersHelmetOffAndTheHoopsRingTakesTheSwordmansBlows) {
    TempFolder folder("bk-equipment");
    const GameRun run = RunScript("scripts/duel_equipment.txt", folder.Path() / "save.db");
    ASSERT_EQ(run.code, 0);
    ASSERT_EQ(run.dumps.size(), 2u);

    const auto& before = run.dumps[0];
    EXPECT_EQ(Hits(before["player"]["wears"], "Helmet2"), 2);
    EXPECT_EQ(Hits(before["player"]["wears"], "Shield5"), 4);
    ASSERT_EQ(before["enemies"][0]["kind"], "Archer");
    ASSERT_EQ(before["enemies"][0]["wears"].size(), 1u);
    EXPECT_EQ(before["enemies"][0]["wears"][0]["hits"], 1);

    const auto& after = run.dumps[1];
    ASSERT_EQ(after["enemies"][0]["kind"], "Archer");
    EXPECT_TRUE(after["enemies"][0]["wears"].empty()) << "the helmet flew off";
    EXPECT_EQ(after["enemies"][0]["hp"], 100) << "and took the whole spear";
    EXPECT_EQ(after["kills"]["headShot"], 0);
    // The first blow opened the ring; the ring took what came after it.
    const int ring = Hits(after["player"]["wears"], "QianKunHoopBig");
    EXPECT_GE(ring, 1) << after["player"].dump();
    EXPECT_LT(ring, 3);
    EXPECT_EQ(after["player"]["hp"], 300);
}
