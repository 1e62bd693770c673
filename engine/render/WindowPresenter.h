#pragma once
#include <memory>

#include "engine/render/DevicePresenter.h"
#include "engine/render/SdlInputTranslator.h"

struct SDL_Window;

namespace eng {

class Settings;

// The game window: resizable, high-DPI aware, drawn with vsync on the display's clock.
class WindowPresenter : public DevicePresenter {
public:
    // Size, title and vsync from the "window" settings. Null (and a log line) without a display.
    static std::unique_ptr<WindowPresenter> Open(const Settings& settings);
    ~WindowPresenter() override;

    bool PumpEvents(Input& input) override;
    // The window's last frame is gone once shown: the scene is drawn again and read back.
    bool SaveScreenshot(Scene& scene, const std::filesystem::path& file) override;
    bool RealTime() const override { return true; }

private:
    WindowPresenter(SDL_Window* window, std::unique_ptr<SdlRenderDevice> device);
    void UpdateScale();

    SDL_Window* _window;
    SdlInputTranslator _translator;
};

}  // namespace eng
