#pragma once
#include "engine/scene/Outputs.h"

namespace eng {

class Scene;

// The scene's systems, made here and nowhere else, in this order, before the game boots: a
// window, an offscreen and a headless run then step them alike, and none appears on first
// use halfway through a run. Within each phase of the frame they run in the order made:
//   input:      template archive, sprite archive, audio clips (loads finish), platform
//               events (ad and store answers), UI (routes the pointer just before Update)
//   fixed step: physics
//   tween:      tweens, then audio, so that a volume set by a tween is heard that frame
// Routines and delayed calls are the scene's own, run between Update and LateUpdate.
// Animators are systems of their own, one a component, in the order their objects were made.
// Settings must be loaded first: physics reads its layers and gravity when made.
class SceneSystems {
public:
    // `wanted` says whether the run draws and whether it tries the sound card; what it gets
    // (no card, no sound) becomes the scene's Outputs before any asset is made.
    // Throws std::logic_error when one of them was already made on first use.
    static void Create(Scene& scene, Outputs wanted);
};

}  // namespace eng
