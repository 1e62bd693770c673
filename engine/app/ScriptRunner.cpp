/*
 * Steps through a script by two values, the index of the next command and the time it is due.
 * BeforeFrame runs due input commands and then feeds the scene's Input; AfterFrame runs due dumps
 * and screenshots. Each stops at the other's kind, which keeps script order: with press, dump,
 * release, the release waits for the next frame.
 */
#include "engine/app/ScriptRunner.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptTargets.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {
// Without the slack, a sum just under 1 would push a command due at 1 s into the next frame;
// 0.999999 already counts.
constexpr double kTimeSlack = 1e-6;  // frame times are sums of 1/60 s
}  // namespace

ScriptRunner::ScriptRunner(Script script, Scene& scene, Actions actions)
    : _script(std::move(script)), _scene(scene), _actions(std::move(actions)) {}

bool ScriptRunner::Due(double time) const {
    return _next < _script.Commands().size() && time >= _resumeAt - kTimeSlack;
}

bool ScriptRunner::RunsAfterFrame(const ScriptCommand& c) const {
    return c.kind == ScriptCommand::Kind::Dump || c.kind == ScriptCommand::Kind::Screenshot;
}

void ScriptRunner::BeforeFrame(double frameTime) {
    while (Due(frameTime) && !RunsAfterFrame(_script.Commands()[_next])) {
        // The index moves on before the command runs, so one that throws is not tried again.
        const ScriptCommand& c = _script.Commands()[_next++];
        Execute(c);
        // A click releases in the next frame, like a finger; what follows comes with the release.
        if (c.kind == ScriptCommand::Kind::Click) break;
    }
    _input.Feed(_scene.Get<Input>(), frameTime);
}

void ScriptRunner::AfterFrame(double frameTime) {
    while (Due(frameTime) && RunsAfterFrame(_script.Commands()[_next]))
        Execute(_script.Commands()[_next++]);
}

bool ScriptRunner::Finished(double time) const {
    // A trailing wait is consumed as soon as it runs, so the end of the list alone would finish
    // too early.
    return _next >= _script.Commands().size() && time >= _resumeAt - kTimeSlack && _input.Idle();
}

void ScriptRunner::Execute(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        // Added to the due time, not the frame time, so a late frame delays nothing after it.
        case K::Wait: _resumeAt += c.seconds; break;
        case K::Press: _input.Press(ToPixels(c.from)); break;
        case K::Move: _input.Move(ToPixels(c.from)); break;
        case K::Release: _input.Release(); break;
        case K::Drag:
            // Timed from when the drag was due, so that waits and drags add up without drift.
            _input.Drag(ToPixels(c.from), ToPixels(c.to), _resumeAt, c.seconds);
            _resumeAt += c.seconds;
            break;
        case K::Click: _input.Tap(ClickPoint(c), _resumeAt); break;
        case K::KeyBack: _input.Back(); break;
        case K::Screenshot:
            if (_actions.screenshot) _actions.screenshot(c.text);
            break;
        case K::Dump:
            if (_actions.dump) _actions.dump();
            break;
    }
}

Vec2 ScriptRunner::ToPixels(Vec2 reference) const {
    return _scene.Get<ScriptTargets>().toPixels(reference, _scene.Get<Input>().ScreenSize());
}

// The result goes to Tap without ToPixels, so the locator must answer in input pixels, not script
// coordinates.
Vec2 ScriptRunner::ClickPoint(const ScriptCommand& c) const {
    Object* object = _scene.Find(c.text);
    if (!object) throw _script.ErrorAt(c, "click: no object at '" + c.text + "'");
    if (!object->ActiveInHierarchy()) throw _script.ErrorAt(c, "click: '" + c.text + "' is not shown");
    auto& locate = _scene.Get<ScriptTargets>().buttonCentre;
    if (!locate) throw _script.ErrorAt(c, "click: this build has no UI to find buttons in");
    std::optional<Vec2> centre = locate(_scene, c.text);
    if (!centre) throw _script.ErrorAt(c, "click: '" + c.text + "' is not a button");
    return *centre;
}

}  // namespace eng
