/*
 * Works out how many world units the screen shows when the whole reference frame has to fit. Init
 * reads the screen size, lets Fit compute the true width and height, then gives half that height
 * to the camera.
 */
#include "game/layout/AdjustScreenControl.h"

#include <spdlog/spdlog.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

ENG_COMPONENT(AdjustScreenControl)


void AdjustScreenControl::Describe(eng::Fields<AdjustScreenControl>& f) {
    f.Field("ResizeWidth", &AdjustScreenControl::ResizeWidth);
    f.Field("ResizeHeight", &AdjustScreenControl::ResizeHeight);
}

void AdjustScreenControl::Init() {
    const eng::Vec2 screen = GetScene().Get<eng::Input>().ScreenSize();
    Fit(screen.x, screen.y);
    if (auto* camera = GetComponent<eng::Camera>()) camera->SetHalfHeight(_trueHeight / 2);
    spdlog::info("{},{}", _trueWidth, _trueHeight);
}

void AdjustScreenControl::Fit(float screenWidth, float screenHeight) {
    _instance.Set(this);
    const float w = static_cast<float>(ResizeWidth), h = static_cast<float>(ResizeHeight);
    // A screen without a size gets the reference frame itself, which also avoids dividing by zero.
    if (screenWidth <= 0 || screenHeight <= 0) {
        _trueWidth = w;
        _trueHeight = h;
        return;
    }
    // With a 1080 x 1920 frame, a 1080 x 2400 screen compares 1 with 0.8 and shows 1080 x 2400; a
    // 1536 x 2048 one compares about 0.70 with 0.94 and shows 1440 x 1920.
    if (w / screenWidth > h / screenHeight) {  // relatively narrower than the frame
        _trueWidth = w;
        _trueHeight = w / screenWidth * screenHeight;
    } else {
        _trueWidth = h / screenHeight * screenWidth;
        _trueHeight = h;
    }
}
