// The pictures of every item as the started game finds them in its sprite archive.
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "engine/assets/Sprite.h"
#include "game/core/ArchiveManager.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/equipment/EquipmentResManager.h"

namespace {

// Every row of the three tables has each picture the equipment screens, the reward panels and
// the worn pieces ask for; a missing one fails here rather than as a blank on a player's screen.
TEST(EquipmentResManager, EveryTableRowHasEachOfItsPictures) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_NE(ArchiveManager::Instance, nullptr);
    const auto& catalogue = EquipmentDataManager::Instance();
    struct Kind {
        const char* word;
        int rows;
        std::vector<const char*> variants;  // icons, "_1" first
        const char* worn;                   // the piece on a combatant, if any
    };
    const Kind kinds[] = {
        {"Weapon", static_cast<int>(catalogue.WeaponConfigDataList().size()), {"_1", "_3"}, nullptr},
        {"Helmet", catalogue.TotalHelmetCount, {"_1", "_2", "_3"}, "WornHelmet"},
        {"Shield", catalogue.TotalShieldCount, {"_1", "_2"}, "WornShield"},
    };
    for (const Kind& kind : kinds) {
        EXPECT_GT(kind.rows, 0) << kind.word;
        for (int id = 1; id <= kind.rows; ++id) {
            const std::string n = std::to_string(id);
            for (const char* variant : kind.variants) {
                const eng::Sprite* icon = ArchiveManager::Instance->GetSprite(kind.word, n + variant);
                ASSERT_NE(icon, nullptr) << kind.word << n << variant;
                // The screens size a cell to its icon: a square, not the long spear of a weapon.
                EXPECT_EQ(icon->Size().x, icon->Size().y) << kind.word << n << variant;
            }
            if (kind.worn) {
                EXPECT_NE(ArchiveManager::Instance->GetSprite(kind.worn, n), nullptr) << kind.worn << n;
            }
        }
    }
    // The catalogue's icon list is the "_1" of each weapon.
    for (int id = 1; id <= static_cast<int>(catalogue.WeaponConfigDataList().size()); ++id)
        EXPECT_EQ(EquipmentResManager::Instance().GetWeaponIcon(id),
                  ArchiveManager::Instance->GetSprite("Weapon", std::to_string(id) + "_1"))
            << "weapon " << id;
}

}  // namespace
