/*
 * Drains the player on a timer and pays the blood back when the vampire dies. Start schedules
 * TriggerAttack, which plays the attack animation or, without an animator, calls DoSuck itself;
 * DoSuck only arms the timer, and Update does the draining. A hit disarms it and schedules a new
 * attempt. _bloodSuck sums the damage for the refund, and _suckBloodTransList keeps the drops so
 * that death can burst those still around.
 */
#include "game/enemies/VampireControl.h"

#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/bosses/PromptManager.h"
#include "game/enemies/CasterRole.h"
#include "game/enemies/VampireRole.h"

ENG_COMPONENT(VampireControl)

namespace {

const eng::Vec3 kDropPos{0, 490, 0};  // just over the player's head, in its frame (its root is at its feet)
constexpr float kDropWait = 1.5f;
constexpr float kDropFlight = 2;

}  // namespace

void VampireControl::Describe(eng::Fields<VampireControl>& f) {
    f.Inherit<RoleControlBase>()
        .Field("PrefabSuckBlood", &VampireControl::PrefabSuckBlood)
        .Field("Role", &VampireControl::Role)
        .Field("BloodPosTrans", &VampireControl::BloodPosTrans)
        .Message("DoSuck", &VampireControl::DoSuck);
}

void VampireControl::Awake() {
    RoleControlBase::Awake();
    RegisterMessage("TriggerAttack", &VampireControl::TriggerAttack);
    if (!Role) Role = GetComponent<VampireRole>();
}

void VampireControl::Start() {
    if (PlayerMgr::Exists() && PlayerMgr::Instance().PlayerContrl)
        _playerRole = PlayerMgr::Instance().PlayerContrl->CasterRole.Get();
    Invoke("TriggerAttack", 3);
}

void VampireControl::TriggerAttack() {
    if (!Role || Role->IsDead || _isStunned || _isPlaySuccessAction || !Enabled()) return;
    if (eng::Animator* anim = Anim()) anim->SetTrigger("attack");
    else DoSuck();
}

void VampireControl::DoSuck() {
    _isSucking = true;
    // Dated one period back so the first drain is due at once: started at 10 s it stores 8, and 10
    // - 8 is not below 2.
    _startSuckTime = static_cast<float>(Time().Time()) - _SuckTime;
}

void VampireControl::Update() {
    if (!_isSucking || !Role || Role->IsDead || !_playerRole || _playerRole->IsDead) return;
    if (static_cast<float>(Time().Time()) - _startSuckTime < _SuckTime) return;
    // Advancing by a whole period keeps the beat: a drain due at 12 s but run at 12.03 leaves the
    // next due at 14.
    _startSuckTime += _SuckTime;
    Suck();
}

void VampireControl::Suck() {
    RoleBase& player = *_playerRole;
    _bloodSuck += _SuckDamage;
    const bool killed = player.Hit(_SuckDamage, false, false, true, true);
    const eng::RigidBody2D* first = player.Part(0);
    PromptManager::Instance().CreateHpChange((first ? first->GetObject() : player.GetObject())->Position(), _SuckDamage,
                                             false, false);
    CreateBloodDrop(player);
    // A body already marked dead is not put through death and Fail again.
    if (killed && !player.IsDead) {
        player.SetStatus(true);
        if (GameControl::Instance) GameControl::Instance->Fail();
    }
}

void VampireControl::CreateBloodDrop(RoleBase& player) {
    if (!PrefabSuckBlood) return;
    eng::Object* drop = GetScene().Instantiate(*PrefabSuckBlood, player.GetObject());
    drop->SetLocalPosition(kDropPos);
    _suckBloodTransList.emplace_back(drop);
    // The target is fixed now; a vampire that moves later does not redirect the drop.
    const eng::Vec3 mouth = BloodPosTrans ? BloodPosTrans->Position() : GetObject()->Position();
    eng::Ref<eng::Object> flying = drop;
    // A drop lasts 3.5 s while a new one comes every 2 s, so two can be around together.
    eng::DoMove(drop, mouth, kDropFlight).SetDelay(kDropWait).OnComplete([flying] {
        if (flying) flying->GetScene().Destroy(flying.Get());
    });
}

void VampireControl::HitAction() {
    RoleControlBase::HitAction();
    _isSucking = false;
    StopAllRoutines();
    // Cancels the opening wait as well: hit 0.5 s in, the vampire tries again at 1.5 s, not 3.
    CancelInvoke();
    Invoke("TriggerAttack", 1);
}

void VampireControl::RoleDeadAction() {
    if (_playerRole) _playerRole->RecoverHp(_bloodSuck);
    eng::TweenManager& tweens = GetScene().Get<eng::TweenManager>();
    for (auto& drop : _suckBloodTransList) {
        if (!drop) continue;
        // The flight has to end first, or it would go on moving the bursting drop.
        tweens.KillTweensOf(drop.Get());
        // The drop bursts where it is.
        if (drop->ChildCount() > 0) drop->Child(0)->SetActive(false);
        if (drop->ChildCount() > 1) drop->Child(1)->SetActive(true);
        GetScene().Destroy(drop.Get(), 2);
    }
    _suckBloodTransList.clear();
    _isSucking = false;
    RoleControlBase::RoleDeadAction();
}
