#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/Scene.h"

namespace eng::test {

constexpr std::uint32_t Rgba(int r, int g, int b, int a = 255) {
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16 |
           static_cast<std::uint32_t>(a) << 24;
}
constexpr std::uint32_t kRed = Rgba(255, 0, 0), kGreen = Rgba(0, 255, 0), kBlue = Rgba(0, 0, 255),
                        kWhite = Rgba(255, 255, 255);

// A sprite of `w` x `h` units and pixels whose left half is `left` and right half `right`
// (and whose top quarter is `top`, when given): enough to see flips and turns.
inline Sprite HalvesSprite(int w, int h, std::uint32_t left, std::uint32_t right, std::uint32_t top = 0) {
    Sprite s;
    s.name = "halves";
    s.unitWidth = static_cast<float>(w);
    s.unitHeight = static_cast<float>(h);
    s.pixelWidth = w;
    s.pixelHeight = h;
    s.pixels.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.pixels[static_cast<std::size_t>(y) * w + x] = top && y < h / 4 ? top : (x < w / 2 ? left : right);
    return s;
}

// An offscreen frame where one world unit is one pixel: 1280 x 720 through a camera of
// half-height 360 at the origin.
struct OffscreenFrame {
    std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::Offscreen(1280, 720);
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;

    bool Read() { return device->ReadPixels(pixels, width, height); }
    // Colour (alpha forced opaque) at a world point, for a camera at the origin, one pixel a unit.
    std::uint32_t At(Vec2 world) const {
        int x = static_cast<int>(width / 2 + world.x), y = static_cast<int>(height / 2 - world.y);
        return pixels[static_cast<std::size_t>(y) * width + x] | 0xff000000u;
    }
};

inline Camera* AddCamera(Scene& scene, float halfHeight, Color background = Color::Black()) {
    Object* o = scene.CreateObject("Camera");
    auto* cam = o->AddComponent<Camera>();
    cam->SetHalfHeight(halfHeight);
    cam->SetBackgroundColor(background);
    return cam;
}

}  // namespace eng::test
