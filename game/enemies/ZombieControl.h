#pragma once
#include "engine/scene/Fields.h"
#include "engine/scene/Math.h"
#include "game/enemies/RoleControlBase.h"

class SwordmanRole;

// The zombie shambles along its ledge, leaps off toward the player, falls to the ground, gets
// up and strikes like a swordman. Hits hold only the shamble.
class ZombieControl : public RoleControlBase {
public:
    static constexpr float kMoveSpeed = -180;
    static constexpr float kJumpSpeed = -360;
    static constexpr float kFallSpeed = -180;
    static constexpr float kGravity = -980;
    // How far before the strike line the leap begins.
    static constexpr float kJumpRun = 100;

    // The jump animation's event: the leap leaves the ledge.
    void JumpStart();

    void HitAction() override;
    void GameFailAction() override;

    bool IsStopMove() const { return _isStopMove; }
    bool IsInJump() const { return _isInJump; }
    bool IsInFall() const { return _isInFall; }

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(eng::Fields<ZombieControl>& f);

protected:
    // In slot order.
    virtual void OnStart();
    virtual void StartMove();

private:
    void DoMove(float slow);
    void DoJump(float slow);
    void DoFall();
    void HitDelayCanMove();
    void SetPose(int pose);

    SwordmanRole* _role = nullptr;
    eng::Vec3 _curPos{};
    float _moveFinalPosX = 0;
    float _moveSpeed = kMoveSpeed;
    bool _isStopMove = false;
    bool _isInJump = false;
    float _jumpFinalPosX = 0;
    float _jumpSpeed = kJumpSpeed;
    bool _isInFall = false;
    float _fallFinalPosY = 0;
    float _fallSpeed = kFallSpeed;
    bool _isHitStop = false;
};
