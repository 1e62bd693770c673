#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Math.h"

// A worn helmet, shield or hoop: it takes a number of hits, then is knocked off and tumbles away.
// The owner may hear of it through a callback.
class EquipmentBase : public eng::Component {
public:
    // False once it no longer protects: knocked off, or put away for a while.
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

protected:
    bool _isPlayer = false;
    // -1: nobody set a count, and the piece takes one hit.
    int _hitCount = -1;
    std::function<void()> _callback;
    std::function<void(int)> _callbackInt;
    std::function<void(bool)> _callbackBool;
};
