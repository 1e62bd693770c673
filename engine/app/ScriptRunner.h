#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>

#include "engine/app/Script.h"
#include "engine/input/ScriptedInput.h"

namespace eng {

class Scene;

// Plays a Script against a scene, frame by frame. Times are run time (unscaled seconds since
// the first frame), so a paused game does not hold a script up. A command due at time T acts
// in the frame that reaches T: after `wait 1`, a press is seen by the frame at 1 s (frame 60
// at 1/60 s). Input commands act before their frame; `dump` and `screenshot` after it, so
// they show that frame; a command after them waits for the next frame.
class ScriptRunner {
public:
    struct Actions {
        std::function<void()> dump;
        std::function<void(const std::filesystem::path&)> screenshot;
    };

    ScriptRunner(Script script, Scene& scene, Actions actions);

    // Before the frame that ends at `frameTime`: feeds the scene's Input. Throws ScriptError
    // when a command cannot be carried out (a click on a missing button).
    void BeforeFrame(double frameTime);
    // After that frame was presented.
    void AfterFrame(double frameTime);
    // Every command done and the last wait or drag over.
    bool Finished(double time) const;

private:
    bool Due(double time) const;
    bool RunsAfterFrame(const ScriptCommand& c) const;
    void Execute(const ScriptCommand& c);
    Vec2 ToPixels(Vec2 reference) const;
    Vec2 ClickPoint(const ScriptCommand& c) const;

    Script _script;
    Scene& _scene;
    Actions _actions;
    ScriptedInput _input;
    std::size_t _next = 0;
    double _resumeAt = 0;  // when the command at _next is due
};

}  // namespace eng
