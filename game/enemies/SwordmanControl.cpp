/*
 * Walks the fighter left to the strike line and starts the strike there. Start and Update only
 * forward to the virtual OnStart and OnUpdate, so derived fighters can replace either stage and
 * still call StartMove and DoMove. The walk is held by the stop flag, the hit pause, death or the
 * celebration.
 */
#include "game/enemies/SwordmanControl.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Clock.h"
#include "game/battle/EnemyManager.h"
#include "game/enemies/SwordmanAttack.h"
#include "game/enemies/SwordmanRole.h"

ENG_COMPONENT(SwordmanControl)

namespace {

constexpr float kHitPause = 0.3f;

}  // namespace

void SwordmanControl::Describe(eng::Fields<SwordmanControl>& f) {
    f.Inherit<RoleControlBase>().Message("HitDelayCanMove", &SwordmanControl::HitDelayCanMove);
}

void SwordmanControl::Awake() {
    RoleControlBase::Awake();
    RegisterMessage("HitDelayCanMove", [this] { HitDelayCanMove(); });
    _role = GetComponent<SwordmanRole>();
    if (auto* attack = GetComponentInChildren<SwordmanAttack>(true)) attack->SetControl(this);
}

void SwordmanControl::Start() { OnStart(); }

void SwordmanControl::Update() { OnUpdate(); }

void SwordmanControl::OnStart() { StartMove(); }

// May be called again to restart the walk, as the ledge guard does on landing; it resets the speed
// to full, so a slower gait must be set afterwards.
void SwordmanControl::StartMove() {
    _curPos = GetObject()->LocalPosition();
    _finalPosX = EnemyManager::Instance().SwordmanFinalPos.x;
    _moveSpeed = _MoveSpeedDefault;
    _isStopMove = false;
    SetPose(Walk);
    // On the ground the field's own floor is underfoot; a ledge would only slide along.
    if (_role && _role->FloorObj && _curPos.y <= EnemyManager::Instance().SwordmanStartPos.y + 1)
        _role->FloorObj->SetActive(false);
}

void SwordmanControl::OnUpdate() { DoMove(); }

bool SwordmanControl::IsOut() const { return !_role || _role->IsDead || _isPlaySuccessAction; }

// Matches the animator's half speed under the buff: at 360 units per second, a 0.02 s frame moves
// 3.6 units instead of 7.2.
float SwordmanControl::StepTime() const { return Time().DeltaTime() * (_isSpeedDown ? 0.5f : 1.0f); }

void SwordmanControl::DoMove() {
    if (_isStopMove || _isHitStop || IsOut()) return;
    // Read afresh each frame so that only x is overwritten and a height changed elsewhere is kept.
    _curPos = GetObject()->LocalPosition();
    // Never oversteps the line: with the line at -100, a step from -98 to -104 ends at -100. This
    // relies on a negative speed.
    _curPos.x = std::max(_finalPosX, _curPos.x + _moveSpeed * StepTime());
    GetObject()->SetLocalPosition(_curPos);
    if (_curPos.x <= _finalPosX) {
        // Set together with the strike pose, so the attack trigger fires once per arrival and not
        // every frame.
        _isStopMove = true;
        SetPose(Strike, "attack");
    }
}

void SwordmanControl::HitAction() {
    RoleControlBase::HitAction();
    _isHitStop = true;
    Invoke("HitDelayCanMove", kHitPause);
}

void SwordmanControl::HitDelayCanMove() { _isHitStop = false; }

void SwordmanControl::GameFailAction() {
    _isStopMove = true;
    RoleControlBase::GameFailAction();
}

void SwordmanControl::SetPose(Pose pose, const char* trigger) {
    eng::Animator* anim = Anim();
    if (!anim) return;
    if (anim->HasParameter("pose")) anim->SetInteger("pose", pose);
    if (trigger && anim->HasParameter(trigger)) anim->SetTrigger(trigger);
}

void SwordmanControl::SetAnimInteger(const char* name, int value) {
    if (eng::Animator* anim = Anim(); anim && anim->HasParameter(name)) anim->SetInteger(name, value);
}
