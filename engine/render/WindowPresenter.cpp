/*
 * Opens the SDL window, passes its events to Input and reads frames back for screenshots. Open
 * starts the SDL subsystems, then makes the window, then its device, and the destructor undoes
 * these in reverse. UpdateScale tells the translator how window coordinates relate to device
 * pixels, at the start and after each size change.
 */
#include "engine/render/WindowPresenter.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/assets/Settings.h"
#include "engine/input/Input.h"

namespace eng {

std::unique_ptr<WindowPresenter> WindowPresenter::Open(const Settings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        spdlog::error("window: no display ({}): run with --offscreen or --headless", SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint as each texture is created, so it is set before the device exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    int w = static_cast<int>(settings.Number("window/width"));
    int h = static_cast<int>(settings.Number("window/height"));
    std::string title = settings.String("window/title");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        spdlog::error("window: cannot open a {}x{} window: {}", w, h, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    const auto& vsync = settings.At("window/vsync");
    if (!vsync.is_boolean()) throw SettingsError("settings: 'window/vsync' must be true or false");
    auto device = SdlRenderDevice::ForWindow(window, vsync.get<bool>());
    if (!device) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::unique_ptr<WindowPresenter>(new WindowPresenter(window, std::move(device)));
}

WindowPresenter::WindowPresenter(SDL_Window* window, std::unique_ptr<SdlRenderDevice> device)
    : DevicePresenter(std::move(device)), _window(window) {
    UpdateScale();
}

WindowPresenter::~WindowPresenter() {
    // Left to the base class, the device would be destroyed only after this body, when the window
    // is already gone.
    _device.reset();  // the renderer goes before its window
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowPresenter::UpdateScale() {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    Vec2 drawable = _device->Size();
    _translator.SetDrawableSize(drawable);
    // A 1280 x 720 window with a 2560 x 1440 drawable gives a scale of 2 on both axes. A window of
    // zero size keeps the previous scale, which avoids dividing by zero.
    if (w > 0 && h > 0) _translator.SetScale({drawable.x / static_cast<float>(w), drawable.y / static_cast<float>(h)});
}

bool WindowPresenter::PumpEvents(Input& input) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScale();
        // Translate stands before the && so that it still runs for events queued after one that
        // closes the window.
        open = _translator.Translate(e, input) && open;
    }
    input.SetScreenSize(_device->Size());
    return open;
}

bool WindowPresenter::SaveScreenshot(Scene& scene, const std::filesystem::path& file) {
    // The capture is requested before Present so that it covers the frame drawn there, and SavePng
    // follows once that frame exists.
    _device->CaptureNextFrame();
    Present(scene);
    return _device->SavePng(file);
}

}  // namespace eng
