#pragma once
#include "game/enemies/SwordmanControl.h"

// The wolfman: 300 hit points and a heavier blow. Every hit throws it 400 units back over
// 0.6 s, and it walks in again.
class WolfmanControl : public SwordmanControl {
public:
    static constexpr int kHp = 300;
    static constexpr float kKnockBack = 400;
    static constexpr float kKnockBackSeconds = 0.6f;

    void HitAction() override;
    bool IsKnockedBack() const { return _isKnockBack; }

    static void Describe(eng::Fields<WolfmanControl>& f);

protected:
    void OnStart() override;
    void OnUpdate() override;
    // The knock-back is what holds the wolfman, not the 0.3 s pause.
    void HitDelayCanMove() override {}

private:
    void KnockBackEnd();

    bool _isKnockBack = false;
    bool _wasArrived = false;
    float _knockBackTime = 0;
    float _knockBackFromX = 0;
};
