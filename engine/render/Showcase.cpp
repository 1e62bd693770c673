/*
 * Loads the sprite archive, then one scene template from the data directory, instantiates it and
 * sets the camera to hold a 1920 x 1080 frame. A failure of either load is logged and ends the
 * build before any object is added to the scene, so callers need only the returned bool.
 */
#include "engine/render/Showcase.h"

#include <chrono>
#include <thread>

#include <spdlog/spdlog.h>

#include "engine/assets/AppPaths.h"
#include "engine/assets/SpriteArchive.h"
#include "engine/assets/TemplateArchive.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// A showcase is a still picture: wait for the sprites rather than show empty frames.
bool LoadSpritesNow(Scene& scene, const std::filesystem::path& zip) {
    SpriteArchive& sprites = scene.Get<SpriteArchive>();
    sprites.BeginLoad(zip);
    // The steady clock keeps the 30 second limit unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!sprites.IsDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        sprites.Poll();
    }
    if (!sprites.IsDone() || sprites.Failed()) {
        spdlog::error("showcase: sprites not loaded: {}", sprites.IsDone() ? sprites.Error() : "timed out");
        return false;
    }
    return true;
}

// The whole 1920 x 1080 frame stays visible whatever the window's shape.
void FitCamera(Scene& scene, Object& root) {
    Camera* cam = root.GetComponentInChildren<Camera>();
    Vec2 screen = scene.Get<Input>().ScreenSize();
    if (!cam || screen.x <= 0 || screen.y <= 0) return;
    float halfHeight = 540;
    // The axis needing more units per pixel decides. At 1000 x 1000, 1.92 beats 1.08, so
    // halfHeight becomes 1.92 * 1000 / 2 = 960 and the full 1920 units fit across; a window wider
    // than 16:9 keeps 540.
    if (1920 / screen.x > 1080 / screen.y) halfHeight = 1920 / screen.x * screen.y / 2;
    cam->SetHalfHeight(halfHeight);
}

}  // namespace

bool BuildShowcase(Scene& scene) { return BuildShowcase(scene, "Showcase.json"); }

bool BuildShowcase(Scene& scene, const std::string& file) {
    const auto& data = scene.Get<AppPaths>().dataDir;
    if (!LoadSpritesNow(scene, data / "sprites.zip")) return false;
    std::string error;
    const Template* showcase = scene.Get<TemplateArchive>().LoadFile(data / "scenes" / file, &error);
    if (!showcase) {
        spdlog::error("showcase: {}", error);
        return false;
    }
    Object* root = scene.Instantiate(*showcase);
    FitCamera(scene, *root);
    return true;
}

}  // namespace eng
