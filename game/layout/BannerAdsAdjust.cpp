/*
 * Sets the strip's height once at Start, from the ratio of the fitted view. Before any fit that
 * ratio is 1920 / 1080, about 1.78, and the height stays as it was.
 */
#include "game/layout/BannerAdsAdjust.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/layout/AdjustScreenControl.h"

ENG_COMPONENT(BannerAdsAdjust)

void BannerAdsAdjust::Start() {
    if (AdjustScreenControl::TrueWidth() / AdjustScreenControl::TrueHeight() < 2) return;
    if (auto* rect = GetComponent<eng::RectTransform>()) rect->SetHeight(210);
}
