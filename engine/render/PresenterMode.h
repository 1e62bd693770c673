#pragma once

namespace eng {

// How a run shows itself: a desktop window, an offscreen surface (screenshots without a
// display) or nothing at all.
enum class PresenterMode { Window, Offscreen, Headless };

}  // namespace eng
