/*
 * Builds a running round in which weapon effects trigger with a chance the test chooses. The
 * constructor writes the changed weapon table, starts the game on it and puts a player in the
 * round. Body then adds targets and Throw sends spears at them, while the remaining methods search
 * the live scene for spears, damage numbers and objects by name, passing over what is already
 * destroyed.
 */
#include "EffectField.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "enemies/BodyFixture.h"
#include "engine/store/KeyValueStore.h"
#include "engine/render/TextMesh.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WeaponManager.h"
#include "game/battle/WeaponSpear.h"
#include "game/enemies/CasterRole.h"
#include "game/enemies/RoleBase.h"
#include "game/equipment/WeaponEffectBase.h"

namespace {

// The shipped weapon rows with the chance column replaced.
std::string WeaponTable(int chance, int weapon5Chance) {
    std::ifstream in(BuiltDataDir() / "Config" / "weapon.txt");
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and those starting with two dashes hold no row, and std::stoi would throw on
        // their first cell.
        if (line.empty() || line.starts_with("--")) continue;
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        // std::getline does not return an empty cell after a final comma: "a,b," gives two cells.
        // It is added back so that the row keeps its number of columns.
        if (line.back() == ',') cells.emplace_back();
        const int id = std::stoi(cells[0]);
        // Weapon 1 stays at 0 whatever is asked for and weapon 5 has a chance of its own. With
        // chance 100 and weapon5Chance 0, weapons 1 and 5 get 0 and the others 100.
        const int c = id == 1 ? 0 : id == 5 ? weapon5Chance : chance;
        const std::string p = std::to_string(c);
        // The column holds five values separated by bars, so a chance of 100 becomes
        // 100|100|100|100|100. A row needs at least five cells for this.
        cells[4] = p + "|" + p + "|" + p + "|" + p + "|" + p;
        // The line break goes before each row but the first, so the table does not end in an empty
        // line.
        if (out.tellp() > 0) out << "\n";
        for (std::size_t i = 0; i < cells.size(); ++i) out << (i ? "," : "") << cells[i];
    }
    return out.str();
}

}  // namespace

EffectField::EffectField(int chance, int weapon5Chance) {
    world.WriteTable("weapon", WeaponTable(chance, weapon5Chance));
    world.Store().SetInt("GuideAttack", 1);
    // The built archives beside the field's own tables.
    for (const char* archive : {"templates.zip", "sprites.zip"})
        std::filesystem::copy_file(BuiltDataDir() / archive, world.Dir() / "data" / archive);
    // The game starts only after the table, the stored flag and the archives are in place, so that
    // loading finds them.
    game.emplace(world, StartedGame::Data::WithoutArchives);
    EXPECT_TRUE(game->RunUntilLoaded());
    player = StartRoundWithPlayer(deaths);
    game->Frame();
}

RoleBase* EffectField::Body(float x, const std::string& fields) {
    // The extra fields are raw JSON members without braces. The comma is added only when there are
    // some, since a trailing one would make the JSON invalid.
    std::string all = R"("FloorObj": "LegFront")";
    if (!fields.empty()) all += ", " + fields;
    eng::Object* obj = body_test::MakeBody(world.Scene(), body_test::BodyJson("CasterRole", all));
    obj->SetPosition({x, 0, 0});
    auto* role = obj->GetComponent<RoleBase>();
    // Only enemies are entered with the manager, so a body made with IsPlayer stays out of its
    // list.
    if (!role->IsPlayer) EnemyManager::Instance().AddRole(role);
    return role;
}

WeaponSpear* EffectField::Throw(int weaponId, float x, float y, float angle, RoleBase* thrower) {
    eng::Object* t = world.Scene().CreateObject("Launch");
    t->SetPosition({x, y, 0});
    t->SetEulerAngles({0, 0, angle});
    t->SetLocalScale({0.35f, 0.35f, 0.35f});
    // A null thrower means the player's own role, so a test that wants someone else to throw has
    // to name them.
    if (!thrower && player) thrower = player->CasterRole.Get();
    eng::Object* obj = WeaponManager::Instance().CreateSpear(t, 100000, true, thrower, weaponId);
    auto* spear = obj->GetComponent<WeaponSpear>();
    spear->SetDefaultGS(0);
    return spear;
}

WeaponEffectBase* EffectField::Effect(WeaponSpear* spear) { return spear->GetComponent<WeaponEffectBase>(); }

std::vector<WeaponSpear*> EffectField::Spears() {
    std::vector<WeaponSpear*> out;
    // The list can hold empty references and weapons already destroyed, so both are ruled out
    // before the component is read. Missiles that are not the player's spears are left out as
    // well.
    for (auto& ref : WeaponManager::Instance().WeaponList())
        if (ref && !ref->IsDestroyed())
            if (auto* spear = ref->GetComponent<WeaponSpear>(); spear && spear->IsPlayer()) out.push_back(spear);
    return out;
}

std::vector<std::string> EffectField::Numbers() {
    std::vector<std::string> out;
    // Each damage number is a root object of this name, so its text is what the player would see,
    // such as "-100".
    for (auto& root : world.Scene().Roots())
        if (root->Name() == "AddScore" && !root->IsDestroyed()) out.push_back(root->GetComponent<eng::TextMesh>()->Text());
    return out;
}

int EffectField::Count(const std::string& rootName) {
    int n = 0;
    for (auto& root : world.Scene().Roots()) n += root->Name() == rootName && !root->IsDestroyed();
    return n;
}

// Searches the whole tree below obj, at any depth, without counting obj itself. Count, in
// contrast, looks only at the roots of the scene.
int EffectField::CountIn(const eng::Object* obj, const std::string& name) {
    int n = 0;
    for (auto& child : obj->Children()) n += (child->Name() == name && !child->IsDestroyed()) + CountIn(child.get(), name);
    return n;
}
