#pragma once
#include <memory>

#include "engine/render/Presenter.h"
#include "engine/render/SdlRenderDevice.h"

namespace eng {

// Shows scenes through a drawing device: the offscreen surface as it stands, and the base
// of the window presenter.
class DevicePresenter : public Presenter {
public:
    explicit DevicePresenter(std::unique_ptr<SdlRenderDevice> device);

    bool PumpEvents(Input& input) override;
    void Present(Scene& scene) override;
    bool SaveScreenshot(Scene& scene, const std::filesystem::path& file) override;
    Vec2 ScreenSize() const override { return _device->Size(); }

    SdlRenderDevice& Device() { return *_device; }

    // Offscreen: a software renderer on a memory surface, no video driver needed. Null (and a
    // log line) when SDL cannot make it.
    static std::unique_ptr<DevicePresenter> Offscreen(int width, int height);

protected:
    std::unique_ptr<SdlRenderDevice> _device;
};

}  // namespace eng
