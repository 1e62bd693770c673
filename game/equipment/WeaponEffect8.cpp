/*
 * Asks the player for a protective cover when the base roll succeeds; without a player the throw
 * goes on as usual.
 */
#include "game/equipment/WeaponEffect8.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"

ENG_COMPONENT(WeaponEffect8)

void WeaponEffect8::JudgeEffect() {
    WeaponEffectBase::JudgeEffect();
    if (!_isHasEffect) return;
    if (PlayerControl* player = PlayerMgr::Instance().PlayerContrl.Get()) player->CreateProtectiveCover();
}
