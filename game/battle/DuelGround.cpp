/*
 * Sets up a fight without the menus or waves. The two parsers turn option texts into kinds and
 * equipment ids, and Build uses the component's fields to show the backdrop, create the player and
 * place one enemy per entry in `Kinds`. The fields must therefore be set before Build runs.
 * Enemies come from EnemyFactory and are handed to EnemyManager, so both need to be ready by then.
 */
#include "game/battle/DuelGround.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "engine/scene/ComponentRegistry.h"
#include "game/backdrop/BgControl.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/enemies/EnemyEquipmentControl.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/RoleControlBase.h"

ENG_COMPONENT(DuelGround)

namespace {

// The wave manager's column band and standing heights.
constexpr float kBandLeft = -218, kBandRight = 722;
constexpr float kLow = -53, kHigh = 263;

}  // namespace

// Names must match exactly, with no blanks trimmed. Kinds may repeat, and their order decides the
// places in Build.
std::vector<EnemyType> DuelGround::ParseKinds(const std::string& list) {
    std::vector<EnemyType> kinds;
    if (list.empty()) throw std::invalid_argument("--enemies: no kinds given");
    std::size_t start = 0;
    while (start <= list.size()) {
        // Without a further comma the end of the text closes the name, and `start` then lands one
        // past it, which ends the loop. "Archer," therefore yields an empty last name and is
        // refused.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string name = list.substr(start, comma - start);
        start = comma + 1;
        bool found = false;
        for (auto& [type, typeName] : eng::EnumNames<EnemyType>::kNames)
            if (name == typeName) {
                kinds.push_back(type);
                found = true;
            }
        if (!found) {
            std::string known;
            for (auto& [type, typeName] : eng::EnumNames<EnemyType>::kNames) known += (known.empty() ? "" : ", ") + std::string(typeName);
            throw std::invalid_argument("--enemies: no kind '" + name + "'; the kinds are " + known);
        }
    }
    return kinds;
}

// The starting -1 and the zero comma fail the check if nothing is read. "3,0" gives {3, 0}; "3,0x"
// leaves "x" in `rest` and throws.
std::pair<int, int> DuelGround::ParseWear(const std::string& text) {
    int helmet = -1, shield = -1;
    char comma = 0;
    std::istringstream in(text);
    in >> helmet >> comma >> shield;
    // Kept before the next extraction, which fails on well-formed text because nothing is left to
    // read.
    const bool read = static_cast<bool>(in);
    std::string rest;
    in >> rest;
    if (!read || comma != ',' || helmet < 0 || shield < 0 || !rest.empty())
        throw std::invalid_argument("--wear: '" + text + "' is not HELMET,SHIELD (two ids, 0 for none)");
    return {helmet, shield};
}

eng::Vec3 DuelGround::PlaceOf(int i, int count) {
    // The step is 940 / 5 = 188, so among up to five enemies number 4 stands at x = -218 + 752 =
    // 534.
    const int step = static_cast<int>((kBandRight - kBandLeft) / 5);
    if (count <= 5) return {kBandLeft + static_cast<float>(i * step), 60, 0};
    // Two rows, the back one higher, spread over the band.
    const int perRow = (count + 1) / 2;
    // With seven enemies a row holds four: number 5 gets row 1, column 1, and stands a third of
    // the way along the 752 span, at about x = 33, y = -53.
    const int row = i / perRow, col = i % perRow;
    const float span = static_cast<float>(4 * step);
    const float x = kBandLeft + (perRow > 1 ? span * static_cast<float>(col) / static_cast<float>(perRow - 1) : 0);
    return {x, row == 0 ? kHigh - 40 : kLow, 0};
}

bool DuelGround::IsGroundWalker(EnemyType type) {
    return type == EnemyType::Swordman || type == EnemyType::SwordmanShield || type == EnemyType::Wolfman;
}

void DuelGround::Wear(eng::Object& enemy, EnemyType type) {
    auto* equipment = enemy.GetComponentInChildren<EnemyEquipmentControl>(true);
    if (!equipment) return;
    // The pieces a round may give this kind.
    if (type == EnemyType::Archer || type == EnemyType::Caster || type == EnemyType::Headless) equipment->AddHelmet();
    if (type == EnemyType::Caster) equipment->AddShield();
}

void DuelGround::Awake() { Instance.Set(this); }

void DuelGround::Build() {
    if (BgControl::Instance) BgControl::Instance->ConfirmBg();
    if (GameControl::Instance) {
        PlayerMgr& players = PlayerMgr::Instance();
        // Init is skipped when a player control already exists.
        if (!players.PlayerContrl) players.Init(GameControl::Instance->PlayerParentTrans.Get());
        players.EnterOrExitGame(true);
        players.CreatePlayer(-1);  // at the battle place at once
        if (WeaponId > 0 && players.PlayerContrl) players.PlayerContrl->SetWeapon(WeaponId);
        if (IsWearing && players.PlayerContrl) {
            players.PlayerContrl->SetHelmet(PlayerHelmetId);
            players.PlayerContrl->SetShield(PlayerShieldId);
        }
    }
    // A round without waves: hits count and kills are recorded, and nothing else comes.
    if (GameControl::Instance) GameControl::Instance->IsStart = true;
    EnemyFactory& factory = EnemyFactory::Instance();
    const int count = static_cast<int>(Kinds.size());
    for (int i = 0; i < count; ++i) {
        // Index 0 makes the factory's equipment chances fail, so no random pieces appear and Wear
        // alone decides what is added here.
        eng::Object* enemy = factory.CreateEnemy(0, Kinds[i]);
        // The place depends on `i`, so a kind that could not be created leaves a gap and the
        // others keep their spots.
        if (!enemy) continue;
        eng::Vec3 place = PlaceOf(i, count);
        // Swordmen and the wolfman come along the ground, as in a round.
        if (IsGroundWalker(Kinds[i])) place.y = EnemyManager::Instance().SwordmanStartPos.y;
        enemy->SetLocalPosition(place);
        enemy->SetLocalScale({0.35f, 0.35f, 0.35f});
        if (IsWearing) Wear(*enemy, Kinds[i]);
        // Disabling the control component is what keeps the enemy idle; the role itself is still
        // registered below and can be hit.
        if (!EnemiesFight)
            if (auto* control = enemy->GetComponent<RoleControlBase>()) control->SetEnabled(false);
        EnemyManager::Instance().AddRole(enemy->GetComponent<RoleBase>());
    }
}
