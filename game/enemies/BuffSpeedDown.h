#pragma once
#include "game/enemies/BuffBase.h"

// Slows a combatant for 5 s: its behaviour halves its pace while the frost effect shows.
class BuffSpeedDown : public BuffBase {
public:
    static constexpr float kDuration = 5;

    // Puts a fresh slow-down on the combatant at `root`: one already there is replaced
    // without a moment at full speed in between.
    static BuffSpeedDown* Apply(eng::Object* root);
    // Removes the effect; the behaviour is not told, as a new slow-down takes over.
    void DestroyThis();

    void Start() override;
    void OnDestroy() override;

private:
    eng::Ref<eng::Object> _effectObj;
    bool _isDestroy = false;
};
