#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
class Camera;
}

// Fits the reference frame on the screen so that all of it is visible, sizes the camera and
// tells everyone how much extra width or height the screen shows.
class AdjustScreenControl : public eng::Component {
public:
    static AdjustScreenControl* _instance;
    static float _trueWidth;
    static float _trueHeight;

    int ResizeWidth = 1080;
    int ResizeHeight = 1920;

    void Init();
    // The same fit for a screen of `width` x `height` pixels, without a camera (tests, tools).
    void Fit(float screenWidth, float screenHeight);

    static float TrueWidth() { return _trueWidth; }
    static float TrueHeight() { return _trueHeight; }
    float OffsetWidthHalf() const { return (_trueWidth - static_cast<float>(ResizeWidth)) / 2; }
    float OffsetHeightHalf() const { return (_trueHeight - static_cast<float>(ResizeHeight)) / 2; }
    static AdjustScreenControl* Instance() { return _instance; }

    void OnDestroy() override;
    static void Describe(eng::Fields<AdjustScreenControl>& f);
};
