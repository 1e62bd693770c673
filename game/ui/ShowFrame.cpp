#include "game/ui/ShowFrame.h"

#include <fmt/format.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"

ENG_COMPONENT(ShowFrame)

void ShowFrame::Update() {
    const double now = Time().UnscaledTime();
    ++_frames;
    if (_lastReading < 0) {
        _lastReading = now;
        _frames = 0;
        return;
    }
    const double elapsed = now - _lastReading;
    if (elapsed < 0.01) return;
    _fps = static_cast<float>(_frames / elapsed);
    _frames = 0;
    _lastReading = now;
    if (auto* text = GetComponent<eng::Text>()) text->SetText(fmt::format("FPS: {:.1f}", _fps));
}
