#pragma once
#include "engine/scene/Fields.h"
#include "engine/scene/Math.h"
#include "game/enemies/RoleControlBase.h"

class SwordmanRole;

// A sword fighter's will: it walks left to the strike line in front of the player and swings
// there until one of them falls. A hit holds the walk for 0.3 s.
class SwordmanControl : public RoleControlBase {
public:
    static constexpr float _MoveSpeedDefault = -360;

    // The poses the animator shows; a hit returns to the one set last.
    enum Pose { Stand = 0, Walk = 1, Strike = 2, Jump = 3, Fall = 4, Run = 5, Leap = 6 };

    void HitAction() override;
    void GameFailAction() override;

    bool IsStopMove() const { return _isStopMove; }
    bool IsHitStop() const { return _isHitStop; }
    float MoveSpeed() const { return _moveSpeed; }
    float FinalPosX() const { return _finalPosX; }

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(eng::Fields<SwordmanControl>& f);

protected:
    // In slot order.
    virtual void OnStart();
    virtual void StartMove();
    virtual void OnUpdate();
    virtual void DoMove();
    virtual void HitDelayCanMove();

    // Scaled seconds of this frame, halved while slowed.
    float StepTime() const;
    bool IsOut() const;
    void SetPose(Pose pose, const char* trigger = nullptr);
    void SetAnimInteger(const char* name, int value);

    SwordmanRole* _role = nullptr;
    eng::Vec3 _curPos{};
    float _finalPosX = 0;
    float _moveSpeed = _MoveSpeedDefault;
    bool _isStopMove = false;
    bool _isHitStop = false;
};
