/*
 * Runs the gold carrier from its start to the mirrored place on the other side, in a random 5 to
 * 10 s. The position is computed from the elapsed time rather than added up, so a hit pause has to
 * be made good by shifting the start time. Start also picks the gold it carries, and GiveGold pays
 * out shares of that amount.
 */
#include "game/enemies/SwordmanGoldControl.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Clock.h"
#include "engine/scene/Scene.h"
#include "game/battle/EnemyManager.h"
#include "game/bosses/EffectManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameEnv.h"
#include "game/enemies/SwordmanControl.h"
#include "game/enemies/SwordmanRole.h"

ENG_COMPONENT(SwordmanGoldControl)

namespace {

constexpr float kHitPause = 0.3f;

}  // namespace

void SwordmanGoldControl::Describe(eng::Fields<SwordmanGoldControl>& f) {
    f.Inherit<RoleControlBase>()
        .Field("GoldTrans1", &SwordmanGoldControl::GoldTrans1)
        .Field("GoldTrans2", &SwordmanGoldControl::GoldTrans2)
        .Message("HitDelayCanMove", &SwordmanGoldControl::HitDelayCanMove);
}

void SwordmanGoldControl::Awake() {
    RoleControlBase::Awake();
    RegisterMessage("HitDelayCanMove", &SwordmanGoldControl::HitDelayCanMove);
    _role = GetComponent<SwordmanRole>();
}

void SwordmanGoldControl::Start() {
    _curPos = GetObject()->LocalPosition();
    _startPosX = _curPos.x;
    // The mirror place across the middle of the screen, beyond the other edge.
    const eng::Object* parent = GetObject()->Parent();
    const float parentX = parent ? parent->Position().x : 0;
    // Mirrors the world position and turns it back into the parent's frame: local 700 under a
    // parent at 100 is world 800, mirrored to -800, which is local -900.
    _finalPosX = -(_startPosX + parentX) - parentX;
    _moveTime = static_cast<float>(Time().Time());
    _isStopMove = false;
    eng::Random& random = GameEnv::GameplayRandom();
    // A boss always carries 100. Otherwise a draw of 70 or more gives 20 with both sacks shown,
    // and a lower one gives 10 with one sack, picked at random, hidden.
    if (_role && _role->IsBoss) {
        _ownGold = kBossGold;
    } else if (random.Range(0, 100) >= 70) {
        _ownGold = kRichGold;
    } else {
        _ownGold = kGold;
        eng::Ref<eng::Object>& emptied = random.Range(0, 100) < 50 ? GoldTrans1 : GoldTrans2;
        if (emptied) emptied->SetActive(false);
    }
    _totalTime = random.Range(5.0f, 10.0f);
    if (eng::Animator* anim = Anim(); anim && anim->HasParameter("pose")) anim->SetInteger("pose", SwordmanControl::Run);
}

void SwordmanGoldControl::Update() {
    if (!_isStopMove && !_isHitStop && _role && !_role->IsDead && !_isPlaySuccessAction) {
        // The share of the run completed: 2 s into an 8 s run gives 0.25, a quarter of the way.
        // From 1 on, the runner has escaped.
        const float t = (static_cast<float>(Time().Time()) - _moveTime) / _totalTime;
        _curPos = GetObject()->LocalPosition();
        _curPos.x = _startPosX + (_finalPosX - _startPosX) * std::min(t, 1.0f);
        GetObject()->SetLocalPosition(_curPos);
        if (t >= 1) Escape();
    }
    // Outside the test above, so the sacks stay upright during a hit pause and after the run has
    // stopped too.
    KeepSacksUpright();
}

void SwordmanGoldControl::Escape() {
    // Stops the run first, so that Update cannot report the same escape twice.
    _isStopMove = true;
    // Got away: it counts as gone, without a kill for the player and without a death sound.
    EnemyManager::Instance().Dead(_role, false, false);
    GetScene().Destroy(GetObject());
}

void SwordmanGoldControl::KeepSacksUpright() {
    for (eng::Ref<eng::Object>* sack : {&GoldTrans1, &GoldTrans2})
        if (*sack) (*sack)->SetEulerAngles({0, 0, 0});
}

void SwordmanGoldControl::HitAction() {
    RoleControlBase::HitAction();
    _isHitStop = true;
    Invoke("HitDelayCanMove", kHitPause);
}

void SwordmanGoldControl::HitDelayCanMove() {
    _isHitStop = false;
    // Without this shift the runner would jump ahead after the pause: hit at 2 s, it resumes at
    // 2.3 s on the clock but still at 2 s of its run.
    _moveTime += kHitPause;  // the run resumes where it stopped
}

void SwordmanGoldControl::GameFailAction() {
    _isStopMove = true;
    RoleControlBase::GameFailAction();
}

// Each share is taken from the full amount, not from what is left, and rounded up: 0.25 of 10
// coins pays 3. For 0.3f of 10, the small subtraction keeps the result at 3 instead of 4.
void SwordmanGoldControl::GiveGold(float percent) {
    // A share read back from a float (0.3f is a hair above 0.3) must not round a whole coin up.
    const int gold = static_cast<int>(std::ceil(static_cast<double>(_ownGold) * percent - 1e-6));
    DataManager::Instance().ChangeGold(gold);
    const bool boss = _role && _role->IsBoss;
    EffectManager::Instance().CreateGoldLevelEffect(GetObject()->Position(), boss ? 40 : 20);
}
