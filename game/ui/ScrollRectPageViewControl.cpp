/*
 * Snaps a scroll view to one of three pages. The end of a drag picks a page, starts the glide and
 * tells the callback; a button click only starts the glide. Update moves the view until it
 * arrives, and a new drag stops it.
 */
#include "game/ui/ScrollRectPageViewControl.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Clock.h"
#include "engine/ui/ScrollView.h"
#include "game/layout/AdjustScreenControl.h"

ENG_COMPONENT(ScrollRectPageViewControl)

namespace {
constexpr float kPages[] = {0.0f, 0.5f, 1.0f};
}

void ScrollRectPageViewControl::Awake() {
    _scroll = GetComponent<eng::ScrollView>();
    if (!_scroll) return;
    _scroll->DragBegan.Connect(this, [this](const eng::PointerEventData&) { _isSnapping = false; });
    _scroll->DragEnded.Connect(this, [this](const eng::PointerEventData&) {
        if (!_scroll) return;
        // Ten units of the screen's width as a fraction: 0.01 at a width of 1000.
        const float t = 10.0f / AdjustScreenControl::TrueWidth();
        const int page = PageAfterDrag(_page, _scroll->HorizontalNormalizedPosition(), t);
        SnapTo(page);
        if (_callback) _callback(page);
    });
}

void ScrollRectPageViewControl::Init(std::function<void(int)> callback) { _callback = std::move(callback); }

// A small pull past the margin is enough to leave a page. With t = 0.01, from page 1: 0.48 gives
// 0, 0.505 stays, 0.52 gives 2.
int ScrollRectPageViewControl::PageAfterDrag(int from, float p, float t) {
    switch (from) {
        case 0: return p < t ? 0 : (p < 0.5f + t ? 1 : 2);
        case 1: return p <= 0.5f - t ? 0 : (p < 0.5f + t ? 1 : 2);
        default: return p <= 0.5f - t ? 0 : (p <= 1.0f - t ? 1 : 2);
    }
}

void ScrollRectPageViewControl::OnButtonClick(int page) { SnapTo(page); }

void ScrollRectPageViewControl::SnapTo(int page) {
    _page = page < 0 ? 0 : (page > 2 ? 2 : page);
    _target = kPages[_page];
    _velocity = 0;
    _isSnapping = true;
}

void ScrollRectPageViewControl::Update() {
    if (!_isSnapping || !_scroll) return;
    const float p = _scroll->HorizontalNormalizedPosition();
    // Sets the exact target once close enough, so that the glide ends.
    if (std::fabs(p - _target) < 0.0001f) {
        _scroll->SetHorizontalNormalizedPosition(_target);
        _isSnapping = false;
        return;
    }
    _scroll->SetHorizontalNormalizedPosition(eng::SmoothDamp(p, _target, _velocity, SMOOTH_TIME, Time().DeltaTime()));
}
