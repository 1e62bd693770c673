#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/System.h"

namespace {

// Logs its runs; on its first run it may add a system of its own making to the scene.
class LoggingSystem : public eng::System {
public:
    LoggingSystem(eng::Scene& scene, std::string name, std::vector<std::string>& log)
        : _scene(scene), _name(std::move(name)), _log(log) {}
    ~LoggingSystem() override { _scene.RemoveSystem(this); }
    void Run(eng::Phase, float) override {
        _log.push_back(_name);
        if (addsOnFirstRun) {
            made = std::make_unique<LoggingSystem>(_scene, _name + "+", _log);
            _scene.AddSystem(made.get(), eng::Phase::Animate);
            addsOnFirstRun = false;
        }
    }
    bool addsOnFirstRun = false;
    std::unique_ptr<LoggingSystem> made;

private:
    eng::Scene& _scene;
    std::string _name;
    std::vector<std::string>& _log;
};

}  // namespace

// Systems run phase by phase, each phase's in the order added. One made during a phase (an
// animator made by an animation event) waits for the next frame, and the walk goes on through
// the rest as they were; one removed runs in none of its phases.
TEST(Scene, SystemsRunByPhaseInTheOrderAddedAndOneAddedOnTheWayFromTheNextFrame) {
    std::vector<std::string> log;
    eng::Scene scene;
    LoggingSystem a(scene, "a", log), b(scene, "b", log), c(scene, "c", log);
    scene.AddSystem(&a, eng::Phase::Tween);
    for (LoggingSystem* s : {&a, &b, &c}) scene.AddSystem(s, eng::Phase::Animate);
    b.addsOnFirstRun = true;
    scene.Frame(1 / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a"}));
    log.clear();
    scene.Frame(1 / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "b+", "a"}));
    log.clear();
    scene.RemoveSystem(&a);
    scene.Frame(1 / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "b+"}));
}
