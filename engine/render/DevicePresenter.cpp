/*
 * Lets a scene's SceneRenderer draw on the owned SDL device and saves screenshots from that same
 * device.
 */
#include "engine/render/DevicePresenter.h"

#include <SDL.h>

#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"

namespace eng {

DevicePresenter::DevicePresenter(std::unique_ptr<SdlRenderDevice> device) : _device(std::move(device)) {}

std::unique_ptr<DevicePresenter> DevicePresenter::Offscreen(int width, int height) {
    auto device = SdlRenderDevice::Offscreen(width, height);
    // Passes the failure on as null, so a presenter made here has a device for the other methods
    // to dereference.
    if (!device) return nullptr;
    return std::make_unique<DevicePresenter>(std::move(device));
}

bool DevicePresenter::PumpEvents(Input&) { return true; }

void DevicePresenter::Present(Scene& scene) { scene.Get<SceneRenderer>().Render(*_device); }

bool DevicePresenter::SaveScreenshot(Scene&, const std::filesystem::path& file) { return _device->SavePng(file); }

}  // namespace eng
