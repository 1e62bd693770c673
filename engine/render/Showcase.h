#pragma once
#include <string>

namespace eng {

class Scene;

// The engine's showcase (--scene showcase): sprites on several sorting layers, turned and
// mirrored ones, a line, particles, world text, and a UI panel with rich text, a radial fill,
// a button and a scroll list. Waits for sprites.zip, then builds data/scenes/Showcase.json.
// False (and a log line) when the data is missing.
bool BuildShowcase(Scene& scene);

// Any still picture of the same kind: waits for sprites.zip, then builds data/scenes/<file>
// (a contact sheet of sprites, say) and fits the 1920 x 1080 frame to the screen.
bool BuildShowcase(Scene& scene, const std::string& file);

}  // namespace eng
