#pragma once
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

// A scene with one canvas over a window of the given size, and helpers to build elements and
// to drive the pointer in canvas units.
struct UiTestScene {
    eng::Scene scene{7};
    eng::Input& input = scene.Get<eng::Input>();
    eng::Object* root = nullptr;
    eng::Canvas* canvas = nullptr;

    explicit UiTestScene(eng::Vec2 screen = {1920, 1080}) {
        input.SetScreenSize(screen);
        root = scene.CreateObject("Canvas");
        canvas = root->AddComponent<eng::Canvas>();
    }

    // An element with an Image, anchored and sized as given.
    eng::Object* Element(const std::string& name, eng::Object* parent, eng::Vec2 anchorMin, eng::Vec2 anchorMax,
                         eng::Vec2 pivot, eng::Vec2 anchored, eng::Vec2 sizeDelta, bool image = true) {
        eng::Object* o = scene.CreateObject(name, parent ? parent : root);
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(anchored);
        if (image) o->AddComponent<eng::Image>();
        return o;
    }
    eng::Object* Box(const std::string& name, eng::Object* parent, eng::Vec2 centre, eng::Vec2 size) {
        return Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
    }

    eng::UiSystem& Ui() { return scene.Get<eng::UiSystem>(); }
    eng::Vec2 Pixels(eng::Vec2 canvasPoint) const { return canvas->ToPixels(canvasPoint); }

    void Frame() {
        scene.Frame(1.0f / 60);
        input.BeginFrame();
    }
    void Press(eng::Vec2 p) {
        input.Press(Pixels(p));
        Frame();
    }
    void Move(eng::Vec2 p) {
        input.Move(Pixels(p));
        Frame();
    }
    void Release(eng::Vec2 p) {
        input.Release(Pixels(p));
        Frame();
    }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(eng::Vec2 from, eng::Vec2 to, int steps) {
        Press(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
        Release(to);
    }
};
