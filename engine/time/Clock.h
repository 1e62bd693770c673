#pragma once
#include <cstdint>

namespace eng {

// Game time. The time scale is the pause switch: 0 pauses, 0.7 slows, 1 is normal.
class Clock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    // Seconds of scaled time in this frame (or in this fixed step while one runs).
    float DeltaTime() const { return _inFixedStep ? kFixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    std::uint64_t FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

    // Advanced by the scene once per frame.
    void BeginFrame(float unscaledDeltaTime) {
        _unscaledDeltaTime = unscaledDeltaTime;
        _deltaTime = unscaledDeltaTime * _timeScale;
        _time += _deltaTime;
        _unscaledTime += unscaledDeltaTime;
        ++_frameCount;
    }
    void SetInFixedStep(bool inStep) { _inFixedStep = inStep; }

private:
    float _timeScale = 1;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _time = 0;
    double _unscaledTime = 0;
    std::uint64_t _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace eng
