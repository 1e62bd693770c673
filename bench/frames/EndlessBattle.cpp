#include "EndlessBattle.h"

#include <fstream>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/battle/DuelGround.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/enemies/CasterRole.h"
#include "game/enemies/RoleBase.h"

void EndlessBattle::WriteThrows(const std::string& file) {
    std::ofstream script(file);
    script << "wait 1\n";
    for (int i = 0; i < 1000; ++i) {  // longer than any measure
        const int dx = -120 - (i * 37) % 110, dy = -60 - (i * 53) % 120;
        script << "press -600 -100\nwait 0.05\nmove " << -600 + dx / 2 << ' ' << -100 + dy / 2 << "\nwait 0.05\nmove "
               << -600 + dx << ' ' << -100 + dy << "\nwait 0.4\nrelease\nwait 0.5\n";
    }
}

void EndlessBattle::Keep() {
    HealPlayer();
    Replace();
    // Arrows and spears stay stuck in whoever they hit, and in a real round the player falls
    // after two or three: a player kept alive would carry dozens. It comes back fresh now
    // and then, as after a revive.
    if (++_frames % kFreshPlayerFrames == 0 && DuelGround::Instance && PlayerMgr::Exists())
        PlayerMgr::Instance().CreatePlayer(-1);
}

// A blow can still kill outright (a fireball does), which ends the round: then the player
// comes back as a revive brings it back, the round goes on, and the cheering enemies give
// way to fresh ones.
void EndlessBattle::HealPlayer() {
    if (!DuelGround::Instance || !PlayerMgr::Exists() || !PlayerMgr::Instance().PlayerContrl) return;
    RoleBase* body = PlayerMgr::Instance().PlayerContrl->CasterRole.Get();
    if (body && !body->IsDead) return body->SetHp(body->MaxHp());
    if (_standing.empty() || !GameControl::Instance) return;
    PlayerMgr::Instance().CreatePlayer(-1);
    GameControl& round = *GameControl::Instance;
    round.IsStart = true;
    round.CancelInvoke();  // the fail panel, which would take the throws
    round.GetScene().GetClock().SetTimeScale(1);
    for (eng::Ref<RoleBase>& role : _standing) {
        if (role) role->GetScene().Destroy(role->GetObject());
        role.Reset();
    }
}

void EndlessBattle::Replace() {
    if (!DuelGround::Instance || !EnemyManager::Exists()) return;
    if (_standing.empty()) {
        // The practice ground's own enemies, once it has put them up.
        const auto& roles = EnemyManager::Instance().RoleList();
        if (roles.size() != DuelGround::Instance->Kinds.size()) return;
        _kinds = DuelGround::Instance->Kinds;
        _standing = roles;
        return;
    }
    const int count = static_cast<int>(_standing.size());
    for (int i = 0; i < count; ++i) {
        if (_standing[i] && !_standing[i]->IsDead) continue;
        eng::Object* enemy = EnemyFactory::Instance().CreateEnemy(0, _kinds[i]);
        if (!enemy) continue;
        enemy->SetLocalPosition(DuelGround::PlaceOf(i, count));
        enemy->SetLocalScale({0.35f, 0.35f, 0.35f});
        _standing[i] = enemy->GetComponent<RoleBase>();
        EnemyManager::Instance().AddRole(_standing[i].Get());
    }
}
