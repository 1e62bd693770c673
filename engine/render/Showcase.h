#pragma once

namespace eng {

class Scene;

// The engine's showcase (--scene showcase): sprites on several sorting layers, turned and
// mirrored ones, a line, particles, world text, and a UI panel with rich text, a radial fill,
// a button and a scroll list. Waits for sprites.zip, then builds data/scenes/Showcase.json.
// False (and a log line) when the data is missing.
bool BuildShowcase(Scene& scene);

}  // namespace eng
