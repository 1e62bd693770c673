#pragma once
#include <vector>

#include "engine/scene/Math.h"

// The player's aim as numbers: how a drag from the press point turns into a body angle and a
// throwing force for the worn weapon, and where the spear of that aim would fly. Points are in
// the character parent's local coordinates.
class PlayerAim {
public:
    static constexpr int _MaxForce = 100000;

    enum class Step {
        DeadZone,  // too short a drag: no aim
        Frozen,    // the finger is on the wrong side of the press point: the aim keeps still
        Aimed,     // angle and force follow the drag
    };

    void SetWeapon(int weaponId);
    int MinForce() const { return _MinForce; }
    float ForceMinPixel() const { return _forceMinPixel; }
    float ForceMaxPixel() const { return _forceMaxPixel; }
    float ZeroAngleOffset() const { return _zeroAngleOffset; }
    // The body's angle limits for the weapon: 0 for the long spears held low, 1 for the rest.
    int AngleLimitTag() const { return _angleLimitTag; }

    void Press(eng::Vec2 pos);
    Step Hold(eng::Vec2 pos, bool isSpeedDown);
    void Release();  // the next press decides its direction afresh

    eng::Vec2 LastPos() const { return _lastPos; }
    float CurForce() const { return _curForce; }
    void SetCurForce(float force) { _curForce = force; }
    // What the body is turned to by the last aimed frame.
    float BodyAngle() const { return _bodyAngle; }
    // A slowed character throws with half of what it aimed.
    float ThrowForce(bool isSpeedDown) const { return isSpeedDown ? _curForce * 0.5f : _curForce; }

    // The drag's angle in degrees, turned half round when dragging back, so that the throw
    // always goes to the right: along a forward drag, against a backward one like a sling.
    static float DragAngle(eng::Vec2 from, eng::Vec2 to);

    // The flight preview: steps of the path for a force (8 at the least, 22 at the most), the
    // step along the held weapon's direction, and the points kept (every odd step), written
    // over `points` so that an aim held frame after frame keeps one list.
    float TrailSteps(float force) const;
    static eng::Vec3 TrailStep(eng::Vec3 weaponDirection, float force);
    static void TrailPoints(eng::Vec3 start, eng::Vec3 step, eng::Vec3 gravityStep, float steps,
                            std::vector<eng::Vec3>& points);

private:
    int _MinForce = 70000;
    float _forceMinPixel = 25;
    float _forceMaxPixel = 150;
    float _forcePerPixel = (_MaxForce - 70000) / 150.0f;
    float _zeroAngleOffset = 28.8f;
    int _angleLimitTag = 1;

    eng::Vec2 _lastPos{};
    float _curForce = -1;
    float _bodyAngle = 0;
    bool _isOnceAttackHasJudgeOperate = false;
    bool _isOnceAttackForwordOperate = false;
};
