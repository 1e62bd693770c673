#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Math.h"

namespace eng {
class Collider2D;
}
class RoleBase;
class RoleControlBase;

// A worn helmet, shield or hoop: it takes a number of hits, then is knocked off and tumbles away.
// The owner may hear of it through a callback.
class EquipmentBase : public eng::Component {
public:
    // True once it no longer protects: knocked off, or put away for a while.
    bool IsDestroy = false;

    // In slot order.
    virtual void SetCallback(std::function<void()> callback);
    virtual void SetCallback(std::function<void(int)> callback);
    virtual void SetCallback(std::function<void(bool)> callback);
    virtual void SetHitCount(int count, bool isPlayer);
    // A blow along `direct` (the striking projectile's velocity, or a melee push).
    virtual void HitFly(eng::Vec2 direct);

    int HitCount() const { return _hitCount; }
    bool IsPlayer() const { return _isPlayer; }

    void Start() override;
    static void Describe(eng::Fields<EquipmentBase>& f);

    // Knocked-off pieces fall at the battle's gravity and are gone after this long.
    static constexpr float kFlyGravityScale = 1.5f;
    static constexpr float kFlySeconds = 5;

protected:
    // The piece's own contact area (on its object).
    eng::Collider2D* Area() const;
    // The body and behaviour of whoever wears it; null once it has left them.
    RoleBase* Wearer() const;
    RoleControlBase* WearerControl() const;
    // Sends `flying` off under gravity with one push of `force` and a spin that grows with
    // `spin` (the blow's speed, scaled by the piece), and removes it after kFlySeconds.
    void Tumble(eng::Object* flying, eng::Vec2 force, float spin, float spinSign) const;
    // For an enemy's piece: an upright holder of its own at the piece's place, which the piece
    // moves under, so that it tumbles whole whatever the wearer's pose.
    eng::Object* FlyHolder(const char* name) const;

    bool _isPlayer = false;
    // -1: nobody set a count, and the piece takes one hit.
    int _hitCount = -1;
    std::function<void()> _callback;
    std::function<void(int)> _callbackInt;
    std::function<void(bool)> _callbackBool;
};
