#pragma once
#include "game/enemies/SwordmanShieldControl.h"

class RoleBase;

// The ledge guard stands on a ledge in front of a shooter with its shield up. When the shooter
// has been gone for 10 s, or its shield breaks, it drops to the ground over 2 s and walks in:
// behind the shield if it still has it, at full pace if not.
class SwordmanShieldHigherControl : public SwordmanShieldControl {
public:
    static constexpr float kGuardAfterDeath = 10;
    static constexpr float kFallDownSeconds = 2;
    static constexpr float kDelayFallDown = 0.5f;
    enum Status { Guarding = 0, WithShield = 1, WithoutShield = 2 };

    void SetFallBackPosY(float posY) { _posY = posY; }
    void SetRole(RoleBase* role);
    float RecordStartPosX() const { return _recordStartPosX; }
    RoleBase* RoleProtected() const { return _roleProtected.Get(); }
    int GetStatus() const { return _status; }
    bool IsInFallDown() const { return _isInFallDown; }

    void ShieldFallDown() override;
    void GameFailAction() override;
    void DelayFallDown();

    void Awake() override;
    static void Describe(eng::Fields<SwordmanShieldHigherControl>& f);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Guard();
    void FallDown();
    void StatusChangeFallDown(int status);
    bool IsOutOfPlay() const;

    eng::Ref<RoleBase> _roleProtected;
    bool _isRoleSet = false;
    float _posY = 0;
    int _status = Guarding;
    bool _isRoleDeadOrNull = false;
    float _startTime = 0;
    bool _isEnd = false;
    bool _isInFallDown = false;
    float _fallDownTime = 0;
    eng::Vec3 _fallDownPos{};
    float _fallDownStartPosY = 0;
    float _recordStartPosX = 0;
};
