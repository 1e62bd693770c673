#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

// The protective cover around the player: it swallows one enemy projectile or one blow, and
// fades away by itself after 5 s.
class WeaponEffect8ProtectiveCover : public eng::Component {
public:
    // The cover ends: its contact area goes at once, the object a moment later.
    void DestroyThis(bool isHaptic);
    bool IsEnding() const { return _isEnding; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    static void Describe(eng::Fields<WeaponEffect8ProtectiveCover>&) {}

private:
    double _time = 0;
    bool _isEnding = false;
};
