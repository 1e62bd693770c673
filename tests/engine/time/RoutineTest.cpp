/*
 * Runs coroutines and delayed calls in a real scene, stepping fixed frames to see exactly when
 * each one resumes. Host and Ticker are components whose member coroutines record progress in a
 * log or counter; StartRoutine runs them up to their first wait, and Scene::Frame carries them on
 * from there. Several tests destroy, deactivate or stop an owner partway and keep stepping, so a
 * late resumption shows as a changed counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace {

// Expected frame counts below are the wait in seconds times 60, so changing this step means
// recomputing them.
constexpr float kFrame = 1 / 60.0f;

class Host : public eng::Component {
public:
    std::vector<std::string> log;
    int resumed = 0;

    eng::Routine WaitThenMark(float seconds, bool real) {
        if (real)
            co_await eng::WaitRealSeconds(seconds);
        else
            co_await eng::WaitSeconds(seconds);
        ++resumed;
    }
    // Logs entry 0 before its first suspension, so that entry appears during StartRoutine, then
    // adds one entry per frame. The tag is taken by value, which keeps it alive in the coroutine
    // frame across waits.
    eng::Routine Tagged(std::string tag, int frames) {
        log.push_back(tag + "0");
        for (int i = 1; i <= frames; ++i) {
            co_await eng::NextFrame();
            log.push_back(tag + std::to_string(i));
        }
    }
    eng::Routine Inner() {
        log.push_back("inner-start");
        co_await eng::WaitSeconds(0.1f);
        log.push_back("inner-end");
    }
    eng::Routine Outer() {
        log.push_back("outer-start");
        co_await Inner();
        log.push_back("outer-end");
    }
};

// Returns the 1-based number of the frame on which the host first resumed, or -1 if the limit
// passes. It looks at a running total, so the host must not have resumed before the call.
int FramesUntil(eng::Scene& scene, Host& host, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
        scene.Frame(kFrame);
        if (host.resumed) return i;
    }
    return -1;
}

}  // namespace

TEST(Routine, ScaledWaitFollowsTimeScale) {
    // One scaled second takes 60 / scale frames, rounded up: at 0.7 that is 85.7, so the routine
    // resumes on frame 86.
    const struct {
        float scale;
        int frames;
    } cases[] = {{1.0f, 60}, {0.7f, 86}, {0.5f, 120}};
    for (auto c : cases) {
        eng::Scene scene;
        auto* host = scene.CreateObject("H")->AddComponent<Host>();
        scene.GetClock().SetTimeScale(c.scale);
        host->StartRoutine(host->WaitThenMark(1.0f, false));
        EXPECT_EQ(FramesUntil(scene, *host), c.frames) << "scale " << c.scale;
    }
}

TEST(Routine, PausedScaledWaitNeverEndsButRealWaitDoes) {
    eng::Scene scene;
    auto* host = scene.CreateObject("H")->AddComponent<Host>();
    scene.GetClock().SetTimeScale(0);
    host->StartRoutine(host->WaitThenMark(0.2f, false));
    // Ten real seconds go by, far beyond the 0.2 s asked for, but scaled time stands still.
    for (int i = 0; i < 600; ++i) scene.Frame(kFrame);
    EXPECT_EQ(host->resumed, 0);
    // The scaled routine is still waiting beside this one, so the resumption seen after 12 frames
    // (0.2 * 60) can only come from the real-time wait.
    host->StartRoutine(host->WaitThenMark(0.2f, true));
    EXPECT_EQ(FramesUntil(scene, *host), 12);
}

TEST(Routine, FirstStepRunsAtOnceAndOrderIsStartOrder) {
    eng::Scene scene;
    auto* host = scene.CreateObject("H")->AddComponent<Host>();
    host->StartRoutine(host->Tagged("a", 2));
    host->StartRoutine(host->Tagged("b", 2));
    EXPECT_EQ(host->log, (std::vector<std::string>{"a0", "b0"}));
    scene.Frame(kFrame);
    scene.Frame(kFrame);
    EXPECT_EQ(host->log, (std::vector<std::string>{"a0", "b0", "a1", "b1", "a2", "b2"}));
}

TEST(Routine, StoppedWithItsOwner) {
    // Each way is applied before the first frame, while the 0.1 s wait is pending. The 30 frames
    // that follow cover 0.5 s, well past the moment it would have resumed.
    const char* ways[] = {"destroy", "deactivate", "stop"};
    for (std::string way : ways) {
        eng::Scene scene;
        auto* host = scene.CreateObject("H")->AddComponent<Host>();
        host->StartRoutine(host->WaitThenMark(0.1f, false));
        if (way == "destroy") scene.Destroy(host->GetObject());
        if (way == "deactivate") host->GetObject()->SetActive(false);
        if (way == "stop") host->StopAllRoutines();
        // The host may be gone after the frames have run, so its counter is read only while this
        // reference still holds it.
        eng::Ref<Host> alive(host);
        for (int i = 0; i < 30; ++i) scene.Frame(kFrame);
        if (alive) {
            EXPECT_EQ(alive->resumed, 0) << way;
        }
        // A routine that merely stayed suspended would also leave the counter at 0; the
        // scheduler's count shows that it was really removed.
        EXPECT_EQ(scene.GetScheduler().RoutineCount(), 0) << way;
    }
}

TEST(Routine, NestedRoutineRunsToItsEndFirst) {
    eng::Scene scene;
    auto* host = scene.CreateObject("H")->AddComponent<Host>();
    host->StartRoutine(host->Outer());
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer-start", "inner-start"}));
    // Five frames make 0.083 s, short of the inner wait of 0.1 s. The sixth ends it, and the outer
    // routine continues within that same frame.
    for (int i = 0; i < 5; ++i) scene.Frame(kFrame);
    EXPECT_EQ(host->log.size(), 2u);
    scene.Frame(kFrame);
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST(Routine, WaitUntilAndWhileCheckEachFrame) {
    eng::Scene scene;
    auto* host = scene.CreateObject("H")->AddComponent<Host>();
    bool flag = false;
    int done = 0;
    // The closure is kept in a local because a lambda coroutine reads its captures through the
    // closure object; a temporary would be gone by the time the routine resumed.
    auto until = [&]() -> eng::Routine {
        co_await eng::WaitUntil([&] { return flag; });
        ++done;
        co_await eng::WaitWhile([&] { return flag; });
        ++done;
    };
    host->StartRoutine(until());
    scene.Frame(kFrame);
    EXPECT_EQ(done, 0);
    // The flag is still true when the second wait begins, so this frame passes only the first one.
    // Clearing it later releases the second.
    flag = true;
    scene.Frame(kFrame);
    EXPECT_EQ(done, 1);
    flag = false;
    scene.Frame(kFrame);
    EXPECT_EQ(done, 2);
}

TEST(DelayedCall, ByNameByMemberAndCancelled) {
    eng::Scene scene;
    auto* host = scene.CreateObject("H")->AddComponent<Host>();
    int named = 0, other = 0;
    // Invoke finds its action by the registered name, while InvokeFunction carries the action
    // itself and uses its last argument as a label for cancelling.
    host->RegisterMessage("Fire", [&] { ++named; });
    host->Invoke("Fire", 0.5f);
    host->InvokeFunction([&] { ++other; }, 0.5f, "Other");
    host->CancelInvoke("Other");
    EXPECT_TRUE(host->IsInvoking("Fire"));
    // Half a second is 30 frames, so the call must still be pending after 29 and run on the next.
    for (int i = 0; i < 29; ++i) scene.Frame(kFrame);
    EXPECT_EQ(named, 0);
    scene.Frame(kFrame);
    EXPECT_EQ(named, 1);
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(host->IsInvoking("Fire"));
}

TEST(DelayedCall, SameDueTimeRunsInCallOrder) {
    eng::Scene scene;
    auto* host = scene.CreateObject("H")->AddComponent<Host>();
    std::string order;
    // The call due at 0.1 s runs first although it was queued second. The two due at 0.2 s keep
    // their queue order, giving "abc".
    host->InvokeFunction([&] { order += "b"; }, 0.2f);
    host->InvokeFunction([&] { order += "a"; }, 0.1f);
    host->InvokeFunction([&] { order += "c"; }, 0.2f);
    for (int i = 0; i < 20; ++i) scene.Frame(kFrame);
    EXPECT_EQ(order, "abc");
}

namespace {

// Counts into a number that outlives it, so a step taken after its death still shows
// (and trips the address sanitizer).
class Ticker : public eng::Component {
public:
    int* steps = nullptr;

    // Never finishes by itself, so this routine can leave the scheduler only by being stopped or
    // losing an owner.
    eng::Routine Count(float every) {
        for (;;) {
            co_await eng::WaitSeconds(every);
            ++*steps;
        }
    }
    // Counts once at the start and would count again only if resumed after the nested call. As
    // Count never returns, a second increment would mean the caller went on after the nested frame
    // was torn down.
    eng::Routine CallInto(Ticker* other) {
        ++*steps;
        co_await other->Count(0.1f);
        ++*steps;
    }
};

// One way of leaving work pending, paired with what to destroy. Both tickers are passed to each
// function because the component that starts a routine, the one whose coroutine it is, and the one
// destroyed can differ.
struct LaterWork {
    const char* name;
    std::function<void(Ticker& a, Ticker& b)> start;
    std::function<void(eng::Scene&, Ticker& a, Ticker& b)> destroy;
};

}  // namespace

TEST(Routine, NothingRunsOnADestroyedOwner) {
    // Destroys the whole object; the cases that pass the component to Destroy leave its object in
    // place.
    auto object = [](eng::Scene& s, Ticker& t) { s.Destroy(t.GetObject()); };
    const LaterWork cases[] = {
        {"own routine, object destroyed", [](Ticker& a, Ticker&) { a.StartRoutine(a.Count(0.1f)); },
         [&](eng::Scene& s, Ticker& a, Ticker&) { object(s, a); }},
        {"own routine, component destroyed", [](Ticker& a, Ticker&) { a.StartRoutine(a.Count(0.1f)); },
         [](eng::Scene& s, Ticker& a, Ticker&) { s.Destroy(&a); }},
        {"routine of another started here", [](Ticker& a, Ticker& b) { a.StartRoutine(b.Count(0.1f)); },
         [&](eng::Scene& s, Ticker&, Ticker& b) { object(s, b); }},
        {"nested frame's owner destroyed", [](Ticker& a, Ticker& b) { a.StartRoutine(a.CallInto(&b)); },
         [&](eng::Scene& s, Ticker&, Ticker& b) { object(s, b); }},
        {"caller destroyed while nested", [](Ticker& a, Ticker& b) { a.StartRoutine(a.CallInto(&b)); },
         [&](eng::Scene& s, Ticker& a, Ticker&) { object(s, a); }},
        {"delayed call", [](Ticker& a, Ticker&) { a.InvokeFunction([&a] { ++*a.steps; }, 0.5f); },
         [&](eng::Scene& s, Ticker& a, Ticker&) { object(s, a); }},
        {"repeating call", [](Ticker& a, Ticker&) {
             a.RegisterMessage("Tick", [&a] { ++*a.steps; });
             a.InvokeRepeating("Tick", 0.1f, 0.1f);
         },
         [](eng::Scene& s, Ticker& a, Ticker&) { s.Destroy(&a); }},
    };
    for (const LaterWork& c : cases) {
        eng::Scene scene;
        int steps = 0;
        auto* a = scene.CreateObject("A")->AddComponent<Ticker>();
        auto* b = scene.CreateObject("B")->AddComponent<Ticker>();
        a->steps = b->steps = &steps;
        c.start(*a, *b);
        // These 15 frames make 0.25 s, enough for the 0.1 s timers to tick twice while the 0.5 s
        // delayed call is still pending.
        for (int i = 0; i < 15; ++i) scene.Frame(kFrame);
        c.destroy(scene, *a, *b);
        // Taken after the destruction, so earlier steps do not count against the case. The next 60
        // frames run past every pending due time.
        const int before = steps;
        for (int i = 0; i < 60; ++i) scene.Frame(kFrame);
        EXPECT_EQ(steps, before) << c.name;
        // Holds even where the starting ticker survives: a routine running another component's
        // coroutine has to go when that component does.
        EXPECT_EQ(scene.GetScheduler().RoutineCount(), 0) << c.name;
        EXPECT_FALSE(scene.GetScheduler().IsInvoking(a, "")) << c.name;
    }
}

TEST(Routine, DestroyedEarlierInTheFrameTakesNoStepThatFrame) {
    struct Killer : eng::Component {
        eng::Ref<eng::Object> target;
        std::uint64_t atFrame = 0;
        // Destroys the target during the very frame in which its wait runs out, so the routine
        // must be dropped before it would be resumed.
        void Update() override {
            if (Time().FrameCount() == atFrame) GetScene().Destroy(target.Get());
        }
    };
    eng::Scene scene;
    int steps = 0;
    auto* killer = scene.CreateObject("K")->AddComponent<Killer>();
    auto* t = scene.CreateObject("T")->AddComponent<Ticker>();
    t->steps = &steps;
    killer->target = t->GetObject();
    killer->atFrame = 6;  // the 0.1 s wait ends on frame 6
    t->StartRoutine(t->Count(0.1f));
    // Continuing to frame 12 also covers the second tick, due at 0.2 s.
    for (int i = 0; i < 12; ++i) scene.Frame(kFrame);
    EXPECT_EQ(steps, 0);
}
