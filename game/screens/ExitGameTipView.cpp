/*
 * Shows a short tip that hides itself after 2 s.
 */
#include "game/screens/ExitGameTipView.h"

#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(ExitGameTipView)

void ExitGameTipView::Describe(eng::Fields<ExitGameTipView>& f) { f.Message("Hide", &ExitGameTipView::Hide); }

void ExitGameTipView::Awake() {
    GetObject()->SetActive(false);  // hides itself when first made
}

void ExitGameTipView::Show() {
    GetObject()->SetActive(true);
    // Drops the pending Hide, so showing the tip again gives it a full 2 s.
    CancelInvoke("Hide");
    Invoke("Hide", 2.0f);
}

void ExitGameTipView::Hide() {
    CancelInvoke("Hide");
    GetObject()->SetActive(false);
}
