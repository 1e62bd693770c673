#pragma once
#include "game/equipment/EquipmentBase.h"

namespace eng {
class Animator;
class Collider2D;
class RigidBody2D;
}  // namespace eng

// The hoop opened into a great ring around its wearer. It takes blows until its hits run out and
// it breaks and falls, or until its time is up and it shrinks back into the hoop. Its animations
// tell the hoop when it protects again ("StartEnd"), when it has closed ("RestoreEnd") and when
// the broken ring may fall ("BreakEnd").
class QianKunHoopBig : public EquipmentBase {
public:
    static constexpr float kOpenSeconds = 3.5f;

    eng::Ref<eng::Collider2D> Collider2D;
    eng::Ref<eng::Animator> Anim;
    eng::Ref<eng::RigidBody2D> Rig;

    void HitFly(eng::Vec2 direct) override;
    void SetStartTime(float time) { _startTime = time; }
    bool IsEnd() const { return _isEnd; }

    void StartEnd();
    void RestoreEnd();
    void BreakEnd();

    void Awake() override;
    void Update() override;
    static void Describe(eng::Fields<QianKunHoopBig>& f);

private:
    void SetAreaOn(bool on) const;
    void Tell(bool isSwitch) const;

    float _startTime = 0;
    bool _isEnd = false;
};
