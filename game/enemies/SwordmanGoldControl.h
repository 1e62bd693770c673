#pragma once
#include "engine/scene/Fields.h"
#include "engine/scene/Math.h"
#include "game/enemies/RoleControlBase.h"

class SwordmanRole;

// The gold runner of the gold levels: it runs across the screen with its sacks and never
// strikes. Every blow pays its share of the gold; one that reaches the far side escapes.
class SwordmanGoldControl : public RoleControlBase {
public:
    static constexpr int kBossGold = 100;
    static constexpr int kRichGold = 20;
    static constexpr int kGold = 10;

    eng::Ref<eng::Object> GoldTrans1;
    eng::Ref<eng::Object> GoldTrans2;

    // A blow took this share of the runner's hit points.
    void GiveGold(float percent);

    void HitAction() override;
    void GameFailAction() override;

    int OwnGold() const { return _ownGold; }
    float TotalTime() const { return _totalTime; }
    bool IsStopMove() const { return _isStopMove; }

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(eng::Fields<SwordmanGoldControl>& f);

private:
    void HitDelayCanMove();
    void Escape();
    void KeepSacksUpright();

    SwordmanRole* _role = nullptr;
    eng::Vec3 _curPos{};
    float _startPosX = 0;
    float _finalPosX = 0;
    float _moveTime = 0;
    float _totalTime = 5;
    bool _isStopMove = false;
    int _ownGold = 0;
    bool _isHitStop = false;
};
