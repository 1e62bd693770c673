#pragma once

namespace eng {

// The work a scene does at fixed points of the frame. Frame order:
// input -> fixed physics steps with their contacts -> Update -> routines and delayed calls
// -> LateUpdate -> animators -> tweens -> deferred destroys (-> render, by the application).
enum class Phase { Input, FixedStep, Animate, Tween, EndOfFrame };

// A part of the scene that runs in one or more phases (tweens, audio, UI, physics).
class System {
public:
    virtual ~System() = default;
    virtual void Run(Phase phase, float deltaTime) = 0;
};

}  // namespace eng
