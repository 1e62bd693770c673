/*
 * Chooses the presenter for a run mode: a window, an offscreen surface sized from the settings, or
 * null.
 */
#include "engine/render/RenderPresenters.h"

#include "engine/assets/Settings.h"
#include "engine/render/DevicePresenter.h"
#include "engine/render/WindowPresenter.h"
#include "engine/scene/Scene.h"

namespace eng {

std::unique_ptr<Presenter> MakeRenderPresenter(PresenterMode mode, Scene& scene) {
    const Settings& settings = scene.Get<Settings>();
    switch (mode) {
        case PresenterMode::Window:
            return WindowPresenter::Open(settings);
        case PresenterMode::Offscreen:
            // The settings hold plain numbers, and the cast drops a fraction: 720.9 becomes 720.
            return DevicePresenter::Offscreen(static_cast<int>(settings.Number("window/width")),
                                              static_cast<int>(settings.Number("window/height")));
        case PresenterMode::Headless:
            // Headless leaves the switch and returns null, as an unlisted mode would.
            break;
    }
    return nullptr;
}

}  // namespace eng
