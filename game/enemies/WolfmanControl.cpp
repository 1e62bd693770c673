/*
 * Adds a knock-back to the swordman's walk. HitAction notes when and where a throw starts,
 * OnUpdate then moves the wolfman along a sine curve instead of walking, and KnockBackEnd clears
 * the stops and hands the frame back to DoMove.
 */
#include "game/enemies/WolfmanControl.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Clock.h"
#include "game/enemies/SwordmanRole.h"

ENG_COMPONENT(WolfmanControl)

void WolfmanControl::Describe(eng::Fields<WolfmanControl>& f) { f.Inherit<SwordmanControl>(); }

void WolfmanControl::OnStart() {
    StartMove();
    if (_role) _role->SetHp(kHp);
}

void WolfmanControl::HitAction() {
    SwordmanControl::HitAction();
    if (IsOut()) return;
    // A second hit during the throw starts it again from where the wolfman is now.
    if (!_isKnockBack) _wasArrived = _isStopMove;
    _isKnockBack = true;
    _knockBackTime = static_cast<float>(Time().Time());
    _knockBackFromX = GetObject()->LocalPosition().x;
    SetPose(Leap);
}

void WolfmanControl::OnUpdate() {
    if (_isKnockBack && !IsOut()) {
        const float t = std::clamp((static_cast<float>(Time().Time()) - _knockBackTime) / kKnockBackSeconds, 0.0f, 1.0f);
        const float eased = std::sin(t * 1.5707964f);  // fast at first, settling at the end
        eng::Vec3 pos = GetObject()->LocalPosition();
        // The target lies 400 beyond _curPos.x, not beyond the place of the hit. With _curPos.x at
        // 100 it is 500: a throw from 100 is near 383 at half time, and a second hit at 300 still
        // ends at 500.
        pos.x = _knockBackFromX + (_curPos.x + kKnockBack - _knockBackFromX) * eased;
        GetObject()->SetLocalPosition(pos);
        if (t >= 1) KnockBackEnd();
        return;
    }
    DoMove();
}

void WolfmanControl::KnockBackEnd() {
    _isKnockBack = false;
    _isHitStop = false;
    _isStopMove = false;
    if (_wasArrived) SetPose(Walk, "move");
    else SetPose(Walk);
    // The next throw measures its target from _curPos.x, so it must take the landing place; left
    // at the old value, the target would lag behind.
    _curPos.x = GetObject()->LocalPosition().x;
}
