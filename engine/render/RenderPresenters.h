#pragma once
#include <memory>

#include "engine/render/Presenter.h"

namespace eng {

class Scene;

// The window or the offscreen surface for a run, sized from the "window" settings; null for
// headless runs (the application then uses its null presenter) or when SDL cannot make one.
// Plugs into GameHooks::makePresenter.
std::unique_ptr<Presenter> MakeRenderPresenter(PresenterMode mode, Scene& scene);

}  // namespace eng
