/*
 * Starts the game by instantiating its root scene from the data directory. The practice and reward
 * starts create their ground object first and then boot the same root, so DuelGround is already
 * there when GameManager::LoadComplete asks whether to open the start screen or build the field.
 */
#include "game/core/GameBoot.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "engine/assets/AppPaths.h"
#include "engine/assets/TemplateArchive.h"
#include "engine/app/CommandLine.h"
#include "engine/scene/Scene.h"
#include "game/battle/DuelGround.h"
#include "game/rewards/RewardGround.h"

namespace GameBoot {

bool Boot(eng::Scene& scene) {
    const auto file = scene.Get<eng::AppPaths>().dataDir / "scenes" / "Main.json";
    std::string error;
    const eng::Template* root = scene.Get<eng::TemplateArchive>().LoadFile(file, &error);
    if (!root) {
        spdlog::error("cannot start the game: {}", error);
        return false;
    }
    scene.Instantiate(*root);
    return true;
}

void BootOrThrow(eng::Scene& scene) {
    if (!Boot(scene)) throw std::runtime_error("the game's boot scene is missing or broken");
}

void BootDuel(eng::Scene& scene) {
    const eng::AppOptions* options = scene.Find<eng::AppOptions>();
    // Without application options, or with an empty enemy list, a single archer is the opponent.
    std::vector<EnemyType> kinds{EnemyType::Archer};
    if (options && !options->enemies.empty()) kinds = DuelGround::ParseKinds(options->enemies);
    auto* ground = scene.CreateObject("DuelGround")->AddComponent<DuelGround>();
    ground->Kinds = std::move(kinds);
    ground->EnemiesFight = options && options->fight;
    // A weapon of 0 counts as not given, and the ground keeps its own WeaponId. Weapon 15 throws
    // before the root scene is loaded.
    if (options && options->weapon) {
        // The catalogue is read only once the game has booted; the weapon table has 14 rows.
        constexpr int kWeaponCount = 14;
        if (options->weapon > kWeaponCount)
            throw std::invalid_argument("--weapon: no weapon " + std::to_string(options->weapon) + "; the weapons are 1 to " +
                                        std::to_string(kWeaponCount));
        ground->WeaponId = options->weapon;
    }
    if (options && !options->wear.empty()) {
        const auto [helmet, shield] = DuelGround::ParseWear(options->wear);
        ground->IsWearing = true;
        ground->PlayerHelmetId = helmet;
        ground->PlayerShieldId = shield;
    }
    // Comes last, so that the ground has all its settings before the root scene's objects are
    // created.
    BootOrThrow(scene);
}

void BootRewards(eng::Scene& scene) {
    scene.CreateObject("RewardGround")->AddComponent<RewardGround>();
    BootOrThrow(scene);
}

}  // namespace GameBoot
