#pragma once
#include "game/enemies/ArcherControl.h"

// The mounted bowman rides to the front column and back, stopping at the front for one shot
// each time; unhorsed, he stays where he fell and shoots like a bowman on foot.
class BowRiderControl : public ArcherControl {
public:
    eng::Ref<eng::Object> HorseTrans;

    // The horse was struck; isDead: by the blow that brings it down.
    void HorseHit(bool isDead);
    void HitDelayCanMove();
    void ArriveDelayCanMove();

    void HitAction() override;
    void HitAnimEnd() override;
    void RoleDeadAction() override;
    void GameFailAction() override;

    bool IsHorseDead() const { return _isHorseDead; }
    int ShotsAtFront() const { return _shotsAtFront; }

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(eng::Fields<BowRiderControl>& f);

protected:
    void OnStunEnd() override;
    RangedAim::Range Limits() const override;
    RangedAim::Range ShotRange(RangedAim::Range limits, bool isHit) const override;
    bool IsOneShot() const override { return !_isHorseDead; }

private:
    void ArriveAtStart();
    void ArriveAtFront();
    void SetAnimMove(const char* name, int value);

    eng::Vec3 _curPos{};
    float _startPosX = 0;
    float _finalPosX = -218;
    float _moveTime = 0;
    float _totalTime = 0;
    bool _isStopMove = false;
    bool _isHitStop = false;
    bool _isArriveStop = false;
    bool _isMoveLeft = true;
    bool _isHorseDead = false;
    eng::Vec3 _horseHomePos{};
    int _shotsAtFront = 0;
};
