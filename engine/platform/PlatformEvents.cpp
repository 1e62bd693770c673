#include "engine/platform/PlatformEvents.h"

#include <algorithm>

namespace eng {

PlatformEvents::PlatformEvents(Scene& scene) : _scene(scene) { scene.AddSystem(this, Phase::Input); }

PlatformEvents::~PlatformEvents() { _scene.RemoveSystem(this); }

void PlatformEvents::Post(float delaySeconds, std::function<void()> event) {
    _pending.push_back({Now() + std::max(0.0f, delaySeconds), std::move(event)});
}

void PlatformEvents::Run(Phase, float) {
    // Take the due ones first: an event may post more, which wait for a later frame.
    std::vector<std::function<void()>> due;
    const double now = Now() + 1e-9;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->due <= now) {
            due.push_back(std::move(it->event));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& event : due) event();
}

}  // namespace eng
