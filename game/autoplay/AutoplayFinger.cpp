/*
 * Turns the bot's touches into presses, moves and releases of the scene's input. A tap lasts one
 * frame: TapButton or TapAt presses, and BeginFrame releases at the start of the next, so it has
 * to run before anything else.
 */
#include "game/autoplay/AutoplayFinger.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptTargets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "game/autoplay/AutoplayScreens.h"

bool AutoplayFinger::BeginFrame() {
    if (!_tapping) return false;
    _scene.Get<eng::Input>().Release();
    _tapping = _down = false;
    return true;
}

bool AutoplayFinger::TapButton(const char* path) {
    // A finger already down, in a drag or a tap, is never moved to a button.
    if (_down || !AutoplayScreens::Shown(_scene, path)) return false;
    auto& locate = _scene.Get<eng::ScriptTargets>().buttonCentre;
    if (!locate) return false;
    auto centre = locate(_scene, path);
    if (!centre) return false;
    _scene.Get<eng::Input>().Press(*centre, true);
    _tapping = _down = true;
    return true;
}

void AutoplayFinger::TapAt(eng::Vec3 world) {
    if (_down) return;
    _scene.Get<eng::Input>().Press(ToPixels(world), true);
    _tapping = _down = true;
}

eng::Vec2 AutoplayFinger::ToPixels(eng::Vec3 world) const {
    const eng::Input& input = _scene.Get<eng::Input>();
    return _scene.Get<eng::SceneRenderer>().WorldView(input.ScreenSize()).ToPixels({world.x, world.y});
}

void AutoplayFinger::Press(eng::Vec3 world) {
    _scene.Get<eng::Input>().Press(ToPixels(world), true);
    // _tapping stays false, so BeginFrame leaves a drag down until Release is called.
    _down = true;
}

void AutoplayFinger::Move(eng::Vec3 world) { _scene.Get<eng::Input>().Move(ToPixels(world)); }

void AutoplayFinger::Release() {
    _scene.Get<eng::Input>().Release();
    _down = false;
}

void AutoplayFinger::Back() { _scene.Get<eng::Input>().Back(); }
