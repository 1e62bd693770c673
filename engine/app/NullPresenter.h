#pragma once
#include "engine/render/Presenter.h"

namespace eng {

// Headless runs: no window, nothing drawn, no events but the script's.
class NullPresenter : public Presenter {
public:
    bool PumpEvents(Input&) override { return true; }
    void Present(Scene&) override {}
    bool SaveScreenshot(Scene& scene, const std::filesystem::path& file) override;
    // The reference frame at one pixel a unit, so scripted coordinates map plainly.
    Vec2 ScreenSize() const override { return {1920, 1080}; }
};

}  // namespace eng
