/*
 * Loads a started game at a chosen level and logs when enemies appear in it. The constructor fills
 * the tables and the store before the game is built, Wave starts the spawn routine, and each Step
 * runs one frame, moves the clock on and lets Note compare the living roles with those already
 * seen.
 */
#include "WaveField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/store/KeyValueStore.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/RoleControlBase.h"

WaveField::WaveField(int level, const std::string& generate, const std::string& maxRate) {
    if (!generate.empty())
        for (const char* theme : {"1", "2"}) {
            // Both themes get the same table, so it does not matter which of the two the level
            // uses.
            world.WriteTable(std::string("Enemy/") + theme + "/enemygenerate", generate);
            world.WriteTable(std::string("Enemy/") + theme + "/enemymaxrate", maxRate);
        }
    world.Store().SetInt("Level", level);
    world.Store().SetInt("GuideAttack", 1);
    if (generate.empty()) {
        game.emplace(world);
    } else {
        // The built archives over the world's own tables.
        for (const char* archive : {"templates.zip", "sprites.zip"})
            std::filesystem::copy_file(BuiltDataDir() / archive, world.Dir() / "data" / archive);
        game.emplace(world, StartedGame::Data::WithoutArchives);
    }
    EXPECT_TRUE(game->RunUntilLoaded());
}

void WaveField::Wave(bool isReset) {
    GameControl::Instance->IsStart = true;
    GameControl::Instance->StartRoutine(EnemyManager::Instance().StartGame(isReset));
    Note();
}

void WaveField::Step() {
    game->Frame();
    now += 1.0 / 60;
    Note();
}

void WaveField::Note() {
    for (auto& role : EnemyManager::Instance().RoleList())
        if (std::find(_seen.begin(), _seen.end(), role) == _seen.end()) {
            _seen.push_back(role);
            // They stand still: the pace is what is watched, not the fight.
            if (auto* control = role->GetComponent<RoleControlBase>()) control->SetEnabled(false);
            // Roles first seen in the same frame share one time, so spawn times are exact to 1/60
            // s.
            spawns.push_back(now);
        }
}

void WaveField::Kill(RoleBase* role) { EnemyManager::Instance().Dead(role, true, true); }

void WaveField::KillAll() {
    // Copied first: a kill takes the role out of RoleList, which must not change while a loop runs
    // over it.
    std::vector<RoleBase*> living;
    for (auto& role : EnemyManager::Instance().RoleList()) living.push_back(role.Get());
    for (RoleBase* role : living) Kill(role);
}

int WaveField::Alive() const { return static_cast<int>(EnemyManager::Instance().RoleList().size()); }
