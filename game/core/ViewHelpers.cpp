/*
 * Adjusts a banner and a text once on Start, and measures the frame rate on each Update.
 */
#include "game/core/ViewHelpers.h"

#include <fmt/format.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AdjustScreenControl.h"

ENG_COMPONENT(BannerAdsAdjust)
ENG_COMPONENT(TextPropertyChange)
ENG_COMPONENT(ShowFrame)

void BannerAdsAdjust::Start() {
    // 2400 by 1080 gives 2.22 and the taller strip; 1920 by 1080 gives 1.78 and changes nothing.
    if (AdjustScreenControl::TrueWidth() / AdjustScreenControl::TrueHeight() < 2) return;
    if (auto* rect = GetComponent<eng::RectTransform>()) rect->SetHeight(210);
}

void TextPropertyChange::Describe(eng::Fields<TextPropertyChange>& f) {
    f.Field("RaycastTarget", &TextPropertyChange::RaycastTarget);
}

void TextPropertyChange::Start() {
    if (auto* text = GetComponent<eng::Text>()) text->SetRaycastTarget(RaycastTarget);
}

void ShowFrame::Update() {
    const double now = Time().UnscaledTime();
    ++_frames;
    // The negative start value marks the first call, which only sets the starting time.
    if (_lastReading < 0) {
        _lastReading = now;
        _frames = 0;
        return;
    }
    const double elapsed = now - _lastReading;
    // Very short frames are gathered until 10 ms have passed, which also keeps the divisor above
    // zero. Frames of 4 ms give 3 / 0.012 = 250.
    if (elapsed < 0.01) return;
    _fps = static_cast<float>(_frames / elapsed);
    _frames = 0;
    _lastReading = now;
    if (auto* text = GetComponent<eng::Text>()) text->SetText(fmt::format("FPS: {:.1f}", _fps));
}
