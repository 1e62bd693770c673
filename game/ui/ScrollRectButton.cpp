/*
 * Relays the four drag calls a button receives to the scroll view found above it on Awake; with
 * none found, drags are dropped.
 */
#include "game/ui/ScrollRectButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/ScrollView.h"

ENG_COMPONENT(ScrollRectButton)

void ScrollRectButton::Awake() {
    // The search starts at the parent, so a scroll view on the button itself is not taken.
    if (eng::Object* parent = GetObject()->Parent()) _scroll = parent->GetComponentInParent<eng::ScrollView>();
}

void ScrollRectButton::OnInitializeDrag(const eng::PointerEventData& e) {
    if (_scroll) _scroll->OnInitializeDrag(e);
}
void ScrollRectButton::OnBeginDrag(const eng::PointerEventData& e) {
    if (_scroll) _scroll->OnBeginDrag(e);
}
void ScrollRectButton::OnDrag(const eng::PointerEventData& e) {
    if (_scroll) _scroll->OnDrag(e);
}
void ScrollRectButton::OnEndDrag(const eng::PointerEventData& e) {
    if (_scroll) _scroll->OnEndDrag(e);
}
