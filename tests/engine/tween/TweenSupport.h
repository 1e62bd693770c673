#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tintable.h"

namespace tweentest {

constexpr float kFrame = 1.0f / 60;

// Frames of 1/60 s until `seconds` of real time have passed.
inline void Advance(eng::Scene& scene, float seconds, float frame = kFrame) {
    for (int i = 0, n = static_cast<int>(seconds / frame + 0.5f); i < n; ++i) scene.Frame(frame);
}

struct FakeSprite : eng::Component, eng::Tintable {
    eng::Color color = eng::Color::White();
    eng::Color Tint() const override { return color; }
    void SetTint(eng::Color c) override { color = c; }
};

}  // namespace tweentest
