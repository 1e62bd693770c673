/*
 * Turns a drag into a body angle and a throwing force, and computes the points of the flight
 * preview. SetWeapon picks the ranges, Press stores the origin, Hold updates the aim, and Release
 * lets the next drag choose its side. A force of -1 means that there is no aim.
 */
#include "game/battle/PlayerAim.h"

#include <algorithm>
#include <cmath>

void PlayerAim::SetWeapon(int weaponId) {
    const bool longSpear = weaponId == 3 || weaponId == 4 || weaponId == 5 || weaponId == 11;
    const bool shortSpear = weaponId == 1 || weaponId == 2;
    _MinForce = shortSpear ? 70000 : 40000;
    _forceMinPixel = shortSpear ? 25 : 50;
    _forceMaxPixel = shortSpear ? 150 : 300;
    _forcePerPixel = (_MaxForce - _MinForce) / _forceMaxPixel;
    _zeroAngleOffset = longSpear ? 72.8f : 28.8f;
    _angleLimitTag = longSpear ? 0 : 1;
}

void PlayerAim::Press(eng::Vec2 pos) {
    _lastPos = pos;
    _curForce = -1;
}

PlayerAim::Step PlayerAim::Hold(eng::Vec2 pos, bool isSpeedDown) {
    const float d = eng::Vec2::Distance(_lastPos, pos);
    if (d <= _forceMinPixel) {
        _curForce = -1;
        return Step::DeadZone;
    }
    const bool forward = pos.x >= _lastPos.x;
    // The first hold past the dead zone fixes the side, which then stands until Release.
    if (!_isOnceAttackHasJudgeOperate) {
        _isOnceAttackHasJudgeOperate = true;
        _isOnceAttackForwordOperate = forward;
    }
    if (forward != _isOnceAttackForwordOperate) return Step::Frozen;

    _bodyAngle = DragAngle(_lastPos, pos) - _zeroAngleOffset;
    const float reach = isSpeedDown ? _forceMaxPixel * 0.5f : _forceMaxPixel;
    // Short spear, drag of 125: 200 * (125 - 25) + 70000 = 90000. When slowed, the reach stops at
    // 75 and the force at 85000.
    _curForce = _forcePerPixel * std::min(d - _forceMinPixel, reach) + _MinForce;
    return Step::Aimed;
}

void PlayerAim::Release() {
    _isOnceAttackHasJudgeOperate = false;
    _isOnceAttackForwordOperate = false;
}

float PlayerAim::DragAngle(eng::Vec2 from, eng::Vec2 to) {
    float a = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / 3.1415927f;
    // A drag by (-100, -100) gives -135, which becomes 45, the same as a drag by (100, 100).
    if (to.x < from.x) a = a > 0 ? a - 180 : a + 180;
    return a;
}

float PlayerAim::TrailSteps(float force) const {
    return 8 + 14 * (force - _MinForce) / static_cast<float>(_MaxForce - _MinForce);
}

eng::Vec3 PlayerAim::TrailStep(eng::Vec3 weaponDirection, float force) {
    eng::Vec3 v = weaponDirection * (force / 50 * 0.01f);
    v.z = 0;
    return v;
}

void PlayerAim::TrailPoints(eng::Vec3 start, eng::Vec3 step, eng::Vec3 gravityStep, float steps,
                            std::vector<eng::Vec3>& points) {
    points.clear();
    if (steps <= 0) return;
    eng::Vec3 s = start;
    for (int i = 1;; ++i) {
        // The pull grows with i: after three steps it has added 1 + 2 + 3 = 6 times gravityStep.
        s = s + step + gravityStep * static_cast<float>(i);
        if (i % 2 == 1) points.push_back(s);
        // A fraction adds a step: 8.5 runs to i = 9 and keeps five points.
        if (!(steps > static_cast<float>(i))) break;
    }
}
