#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Scene.h"

namespace eng {

// Answers of the platform services (ads loaded, purchase confirmed ...) arrive here and are
// delivered on the main thread at the start of a later frame, in the order posted. Delays
// run on unscaled time: a store or an ad network does not wait for a paused game. A scene
// service.
class PlatformEvents : public System {
public:
    explicit PlatformEvents(Scene& scene);
    ~PlatformEvents() override;
    PlatformEvents(const PlatformEvents&) = delete;
    PlatformEvents& operator=(const PlatformEvents&) = delete;

    // Never runs `event` at once, even with no delay: callers are not re-entered.
    void Post(float delaySeconds, std::function<void()> event);
    double Now() const { return _scene.GetClock().UnscaledTime(); }
    int PendingCount() const { return static_cast<int>(_pending.size()); }

    void Run(Phase phase, float deltaTime) override;

private:
    struct Pending {
        double due;
        std::function<void()> event;
    };
    Scene& _scene;
    std::vector<Pending> _pending;
};

}  // namespace eng
