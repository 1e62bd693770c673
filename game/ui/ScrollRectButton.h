#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/DragHandler.h"

namespace eng {
class ScrollView;
}

// On buttons inside a scroll view: a drag that starts on the button scrolls the view.
class ScrollRectButton : public eng::Component, public eng::DragHandler {
public:
    void Awake() override;
    void OnInitializeDrag(const eng::PointerEventData& e) override;
    void OnBeginDrag(const eng::PointerEventData& e) override;
    void OnDrag(const eng::PointerEventData& e) override;
    void OnEndDrag(const eng::PointerEventData& e) override;

private:
    eng::Ref<eng::ScrollView> _scroll;
};
