#include "game/screens/ExitGameTipView.h"

#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(ExitGameTipView)

void ExitGameTipView::Awake() {
    RegisterMessage("Hide", &ExitGameTipView::Hide);
    GetObject()->SetActive(false);  // hides itself when first made
}

void ExitGameTipView::Show() {
    GetObject()->SetActive(true);
    CancelInvoke("Hide");
    Invoke("Hide", 2.0f);
}

void ExitGameTipView::Hide() {
    CancelInvoke("Hide");
    GetObject()->SetActive(false);
}
