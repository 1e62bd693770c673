#pragma once
#include <memory>
#include <string>

#include "engine/app/Autoplayer.h"
#include "engine/scene/Random.h"
#include "game/autoplay/AutoplayFighter.h"
#include "game/autoplay/AutoplayFinger.h"
#include "game/autoplay/AutoplayScreens.h"
#include "game/autoplay/AutoplayTally.h"

namespace eng {
class Scene;
}

// The game played by a program as a good player would (--autoplay): play on the start screen,
// fight the round, open a fallen boss's box, watch the video that doubles its weapons, collect
// them, next after a win, restart after a loss (now and then paying for a continue
// with the video), back on a screen it does not know. It touches the screen only through the
// scene's pointer and reads the scene to see; it writes nothing to the game. Its own draws
// come from a stream of their own, so the game's draws are those of a run without it.
class AutoplayBot : public eng::Autoplayer {
public:
    explicit AutoplayBot(eng::Scene& scene);

    // The executable's hook.
    static std::unique_ptr<eng::Autoplayer> Start(eng::Scene& scene);

    void BeforeFrame(double frameTime) override;
    std::string Summary() const override;

    const AutoplayTally& Tally() const { return _tally; }

    // No progress for this long (run time) is a stuck game.
    static constexpr double kStuckSeconds = 90;
    // How often a lost round is continued with the video.
    static constexpr float kContinueShare = 0.25f;

private:
    void Look(double now);
    void Act(double now);
    void OnFail(double now);
    void WatchProgress(double now);
    // Touches a button, unless one was touched on this screen a moment ago.
    bool Tap(const char* path, double now);
    bool SeenFor(double seconds, double now) const { return now - _seenSince >= seconds; }

    eng::Scene& _scene;
    eng::Random _random;
    AutoplayFinger _finger;
    AutoplayFighter _fighter;
    AutoplayTally _tally;
    AutoplayScreens::Seen _seen;
    double _seenSince = 0;
    double _now = 0;
    double _lastBackAt = -100;
    double _tappedAt = -100;
    // The fail panel: whether this one is continued, and when the video was asked for.
    bool _failDecided = false;
    bool _continuing = false;
    double _continuedAt = 0;
    // Stuck detection.
    int _lastProgress = -1;
    double _lastProgressAt = 0;
    bool _restartWanted = false;  // a stuck round is restarted from the pause panel
    bool _doubleTried = false;    // this reward panel's video was asked for
};
