#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/core/InstanceSlot.h"

namespace eng {
class Camera;
}

// Fits the reference frame on the screen so that all of it is visible, sizes the camera and
// tells everyone how much extra width or height the screen shows.
class AdjustScreenControl : public eng::Component {
public:
    int ResizeWidth = 1080;
    int ResizeHeight = 1920;

    void Init();
    // The same fit for a screen of `width` x `height` pixels, without a camera (tests, tools).
    void Fit(float screenWidth, float screenHeight);

    // The running game's fit; the reference frame before there is one.
    static float TrueWidth() { return _instance ? _instance->_trueWidth : 1920; }
    static float TrueHeight() { return _instance ? _instance->_trueHeight : 1080; }
    float OffsetWidthHalf() const { return (_trueWidth - static_cast<float>(ResizeWidth)) / 2; }
    float OffsetHeightHalf() const { return (_trueHeight - static_cast<float>(ResizeHeight)) / 2; }
    static AdjustScreenControl* Instance() { return _instance; }

    static void Describe(eng::Fields<AdjustScreenControl>& f);

private:
    static inline Tarn::InstanceSlot<AdjustScreenControl> _instance;
    float _trueWidth = 1920;
    float _trueHeight = 1080;
};
