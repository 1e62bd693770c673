#pragma once
#include <functional>
#include <memory>

#include "engine/render/Presenter.h"

// Wraps the presenter a run would use and calls back after every frame it shows, so that a
// benchmark can watch the real game loop, time it, and take over at the moment it wants.
class FrameProbe : public eng::Presenter {
public:
    using AfterFrame = std::function<void(eng::Scene&, eng::Presenter& inner)>;
    FrameProbe(std::unique_ptr<eng::Presenter> inner, AfterFrame after)
        : _inner(std::move(inner)), _after(std::move(after)) {}

    bool PumpEvents(eng::Input& input) override { return _inner->PumpEvents(input); }
    void Present(eng::Scene& scene) override {
        _inner->Present(scene);
        _after(scene, *_inner);
    }
    bool SaveScreenshot(eng::Scene& scene, const std::filesystem::path& file) override {
        return _inner->SaveScreenshot(scene, file);
    }
    eng::Vec2 ScreenSize() const override { return _inner->ScreenSize(); }
    bool RealTime() const override { return _inner->RealTime(); }

private:
    std::unique_ptr<eng::Presenter> _inner;
    AfterFrame _after;
};
