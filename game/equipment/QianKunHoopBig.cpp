/*
 * Runs the opened ring until it closes or breaks. HitFly counts blows down in _hitCount and breaks
 * the ring on the last one, while Update starts the closing once the ring has been open for its
 * full time. On both paths the collider goes off and the hoop is told true; the animation's
 * message then finishes the work, RestoreEnd by handing back the hits left and BreakEnd by letting
 * the ring fall.
 */
#include "game/equipment/QianKunHoopBig.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

ENG_COMPONENT(QianKunHoopBig)

void QianKunHoopBig::Describe(eng::Fields<QianKunHoopBig>& f) {
    f.Inherit<EquipmentBase>();
    f.Field("Collider2D", &QianKunHoopBig::Collider2D).Field("Anim", &QianKunHoopBig::Anim).Field("Rig", &QianKunHoopBig::Rig);
    f.Message("StartEnd", &QianKunHoopBig::StartEnd)
        .Message("RestoreEnd", &QianKunHoopBig::RestoreEnd)
        .Message("BreakEnd", &QianKunHoopBig::BreakEnd);
}

void QianKunHoopBig::Awake() {
    RegisterMessage("StartEnd", &QianKunHoopBig::StartEnd);
    RegisterMessage("RestoreEnd", &QianKunHoopBig::RestoreEnd);
    RegisterMessage("BreakEnd", &QianKunHoopBig::BreakEnd);
    if (!Collider2D) Collider2D = GetComponent<eng::Collider2D>();
    if (!Anim) Anim = GetComponent<eng::Animator>();
    if (!Rig) Rig = GetComponent<eng::RigidBody2D>();
}

void QianKunHoopBig::SetAreaOn(bool on) const {
    if (Collider2D) Collider2D->SetEnabled(on);
}

void QianKunHoopBig::Tell(bool isSwitch) const {
    if (_callbackBool) _callbackBool(isSwitch);
}

void QianKunHoopBig::HitFly(eng::Vec2) {
    if (IsDestroy) return;
    const int c = _hitCount;
    _hitCount = c - 1;
    // With 2 hits left the blow leaves 1 and the ring holds; with 1 left it goes on and breaks.
    if (c > 1) return;
    IsDestroy = true;
    if (Anim) Anim->SetTrigger("Break");
    SetAreaOn(false);
    Tell(true);
}

void QianKunHoopBig::Update() {
    // A closing or broken ring must not trigger its end a second time.
    if (_isEnd || IsDestroy) return;
    if (Time().Time() - _startTime < kOpenSeconds) return;
    if (Anim) Anim->SetTrigger("End");
    SetAreaOn(false);
    _isEnd = true;
    Tell(true);
}

void QianKunHoopBig::StartEnd() { Tell(false); }

void QianKunHoopBig::RestoreEnd() {
    if (_callbackInt) _callbackInt(_hitCount);
    // Cleared so that a repeated message cannot hand the hits back twice.
    _callbackInt = nullptr;
    GetScene().Destroy(GetObject());
}

void QianKunHoopBig::BreakEnd() {
    if (Anim) Anim->SetEnabled(false);
    // Let go of the wearer first, so the ring falls free of his movements.
    GetObject()->SetParent(nullptr, true);
    if (Rig) {
        Rig->SetBodyType(eng::BodyType::Dynamic);
        Rig->SetSimulated(true);
        Rig->SetGravityScale(kFlyGravityScale);
    }
    GetScene().Destroy(GetObject(), kFlySeconds);
}
