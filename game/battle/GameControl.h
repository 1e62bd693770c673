#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Signal.h"
#include "engine/time/Routine.h"
#include "game/core/InstanceSlot.h"

class BoxBossControl;

// The battle round controller: starts a round (fresh or as a continuation after a revive),
// declares it won or lost, leaves it, and sequences the boss's entrance.
class GameControl : public eng::Component {
public:
    static inline Tarn::InstanceSlot<GameControl> Instance;

    // Parent of the player's character and of every projectile.
    eng::Ref<eng::Object> PlayerParentTrans;
    // Where the enemies stand; the wave manager places them in its columns.
    eng::Ref<eng::Object> EnemyParentTrans;
    bool IsStart = false;    // a round is running
    bool IsSuccess = false;  // this round's enemies are beaten

    // A round began: isReset false for a continuation after a revive.
    eng::Signal<bool> RoundStarted;
    // The round ended: won (before the level moves on) or lost (the player's death).
    eng::Signal<> RoundWon;
    eng::Signal<> RoundLost;

    void Init();
    // isReset false: a continuation after a revive, which keeps the enemies already killed.
    void StartGame(bool isReset);
    void Success();
    // The player's character died: the round ends in slow motion.
    void Fail();
    // The player leaves to the menu: the round stops and the start screen follows 0.6 s later.
    void ExitGame();

    void SuperBossDeadSuccess() { IsSuccess = true; }
    // The boss fell: the enemies are beaten and its box drops; taking the reward wins the level.
    void ShowBossBox(eng::Vec3 pos, bool isBetter);
    BoxBossControl* BoxBoss() const { return _boxBossContrl.Get(); }
    // The fountains at both screen edges, 0.1 s after the boss falls.
    void ShowBossDeadEffect();
    void DelayEnterBoss(std::function<void()> action);
    void DelayEnterSuperBoss(std::function<void()> action);

    // A new player's first round (level 1, "GuideAttack" still 0) is the tutorial's.
    bool IsShowGuideAttack() const;
    // Where the tutorial plugs in. Unset, a tutorial round starts its waves at once and a lost
    // round always shows the fail panel.
    struct GuideHooks {
        std::function<void(std::function<void()> onEnd)> ShowAnim;      // the how-to-play animation
        std::function<void(std::function<void(bool)> onShown)> ShowCircle;
        std::function<void()> HideCircle;
        std::function<bool()> GameFail;  // true: the tutorial takes the lost round over
    };
    GuideHooks Guide;
    // The end of the how-to-play animation: the circle, then the waves from scratch.
    void GuideAnimShowEnd();
    void ShowOrHideGuideObj(bool isShow);

    static void Describe(eng::Fields<GameControl>& f);

private:
    void RestoreTimeScale();
    void DoExitGame();
    eng::Object* CreateBattleObject(const char* name, const char* withoutIt);
    void CreateBossDeadEffect();
    void CreateBoxBoss();
    void HideBoxBoss();
    void DoShowBossDeadEffect();
    void ReportLifetimeScores();
    void LogWeaponUse();
    // A gold level is played once: entering it again completes it at once.
    void SkipGoldLevelEnteredBefore();
    eng::Routine EnterBossLater(float seconds, std::function<void()>& action);

    eng::Ref<BoxBossControl> _boxBossContrl;
    eng::Ref<eng::Object> _bossDeadEffectObj;
    eng::Ref<eng::Object> _guideObj;  // the tutorial's pointer, once the tutorial provides one
    std::function<void()> _enterBossCallBack;
    std::function<void()> _enterSuperBossCallBack;
};
