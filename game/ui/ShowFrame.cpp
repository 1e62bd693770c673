/*
 * Counts frames and divides them by the unscaled time since the last reading, so a paused or
 * slowed game does not change the figure.
 */
#include "game/ui/ShowFrame.h"

#include <fmt/format.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

ENG_COMPONENT(ShowFrame)

void ShowFrame::Awake() {
    auto* rect = GetComponent<eng::RectTransform>();
    if (!rect) rect = GetObject()->AddComponent<eng::RectTransform>();
    rect->SetAnchors({0, 1}, {0, 1});  // y counts down from the top, as on a screen
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({100, 100});
    rect->SetAnchoredPosition({50, -10});
    auto* text = GetComponent<eng::Text>();
    if (!text) text = GetObject()->AddComponent<eng::Text>();
    text->SetColor(eng::Color(1, 0, 0));
    text->FontSize = 40;
    text->Wrap = false;  // "FPS: 60.0" is wider than its 100 units at size 40
}

void ShowFrame::Update() {
    const double now = Time().UnscaledTime();
    ++_frames;
    // The first update only sets the starting time; its frame is not counted, as no interval
    // precedes it.
    if (_lastReading < 0) {
        _lastReading = now;
        _frames = 0;
        return;
    }
    const double elapsed = now - _lastReading;
    // Short frames are gathered until 10 ms have passed: at 4 ms each, the third gives 3 / 0.012 =
    // 250.
    if (elapsed < 0.01) return;
    _fps = static_cast<float>(_frames / elapsed);
    _frames = 0;
    _lastReading = now;
    if (auto* text = GetComponent<eng::Text>()) text->SetText(fmt::format("FPS: {:.1f}", _fps));
}
