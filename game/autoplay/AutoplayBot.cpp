/*
 * Drives the bot once per frame: the finger lifts last frame's tap, Look notes which screen is up,
 * WatchProgress checks for a stuck game, and Act touches whatever that screen calls for. Act is
 * skipped on a frame that lifted a tap. The time a screen was first seen and the time of the last
 * tap pace the touches, and both start afresh when the screen changes. A stuck game only sets
 * _restartWanted, which the battle and pause cases carry out on later frames.
 */
#include "game/autoplay/AutoplayBot.h"

#include <spdlog/spdlog.h>

#include "engine/scene/Scene.h"

namespace {

constexpr double kLookBeforeTap = 0.8;  // a player reads a screen before touching it
constexpr double kTapAgainAfter = 2;     // a button that did nothing yet: wait for the screen to change
constexpr double kBackEvery = 3;         // longer than the exit prompt stays up: never a second back
constexpr double kVideoWait = 12;        // a continue's video, and then some
constexpr double kReadFailPanel = 2.5;   // the count-up, and the continue ring's video loading

using Kind = AutoplayScreens::Kind;

}  // namespace

// _random is declared before _fighter, so it is ready when the fighter's stream is split from it.
AutoplayBot::AutoplayBot(eng::Scene& scene)
    : _scene(scene), _random(scene.SeparateRandom()), _finger(scene), _fighter(scene, _random.Split()) {}

std::unique_ptr<eng::Autoplayer> AutoplayBot::Start(eng::Scene& scene) { return std::make_unique<AutoplayBot>(scene); }

void AutoplayBot::BeforeFrame(double frameTime) {
    _now = frameTime;
    const bool lifted = _finger.BeginFrame();
    _tally.Connect();
    Look(frameTime);
    WatchProgress(frameTime);
    if (!lifted) Act(frameTime);
}

void AutoplayBot::Look(double now) {
    AutoplayScreens::Seen seen = AutoplayScreens::Read(_scene);
    // The name is compared as well because unknown screens share one kind; going from one to
    // another must restart the clock.
    if (seen.kind == _seen.kind && seen.name == _seen.name) return;
    // A drag may still be held when the battle goes out of view, and Step is no longer called to
    // end it.
    if (_seen.kind == Kind::Battle) _fighter.Stop(_finger);
    if (seen.kind == Kind::Reward || seen.kind == Kind::Box) _restartWanted = false;
    if (seen.kind == Kind::Reward) _doubleTried = false;
    if (seen.kind == Kind::Lost) _failDecided = _continuing = false;
    spdlog::debug("autoplay: sees {}", seen.name);
    _seen = seen;
    _seenSince = now;
    // Far enough back that the first tap on a new screen never waits for the interval of the old
    // one.
    _tappedAt = -100;
}

bool AutoplayBot::Tap(const char* path, double now) {
    // Only a touch that landed starts the interval: after one at 10 s the next can come at 12 s,
    // while a button not shown can be tried again next frame.
    if (now - _tappedAt < kTapAgainAfter || !_finger.TapButton(path)) return false;
    _tappedAt = now;
    return true;
}

void AutoplayBot::WatchProgress(double now) {
    // A change in the count restarts the clock. With the last change at 100 s, the game counts as
    // stuck at 190 s.
    if (_tally.Progress() != _lastProgress) {
        _lastProgress = _tally.Progress();
        _lastProgressAt = now;
        return;
    }
    if (now - _lastProgressAt < kStuckSeconds) return;
    spdlog::error("autoplay: no progress for {:.0f} s on level {} ({} shown); starting over",
                  now - _lastProgressAt, _tally.CurrentLevel(), _seen.name);
    _tally.CountStuck();
    // Gives the restart a full 90 s to show progress before the game is counted as stuck again.
    _lastProgressAt = now;
    _restartWanted = true;
}

void AutoplayBot::Act(double now) {
    switch (_seen.kind) {
        case Kind::Loading:
        case Kind::Between:
        case Kind::ExitPrompt:  // it goes by itself; a back now would quit the game
            break;
        case Kind::Advert:
            if (AutoplayScreens::AdvertOver(_scene) && SeenFor(kLookBeforeTap, now)) Tap(AutoplayScreens::kAdvertClose, now);
            break;
        case Kind::Purchase:
            if (SeenFor(kLookBeforeTap, now)) Tap(AutoplayScreens::kPurchaseCancel, now);
            break;
        case Kind::Start:
            if (SeenFor(kLookBeforeTap, now)) Tap(AutoplayScreens::kPlay, now);
            break;
        case Kind::Battle:
            if (_restartWanted) {
                // TapButton refuses while the finger is down, so a drag has to be let go before
                // the pause button can be touched.
                _fighter.Stop(_finger);
                if (SeenFor(kLookBeforeTap, now)) Tap(AutoplayScreens::kPause, now);
                break;
            }
            _fighter.Step(now, _finger);
            break;
        case Kind::Paused:
            if (!SeenFor(kLookBeforeTap, now)) break;
            // If the restart button cannot be touched, the round is resumed, and the battle case
            // pauses again because the wish still stands. After a restart tap the shared interval
            // holds back Resume for 2 s.
            if (_restartWanted && Tap(AutoplayScreens::kPauseRestart, now)) _restartWanted = false;
            else Tap(AutoplayScreens::kResume, now);
            break;
        case Kind::Won:
            _restartWanted = false;
            if (SeenFor(kLookBeforeTap, now)) Tap(AutoplayScreens::kNext, now);
            break;
        case Kind::Lost:
            _restartWanted = false;
            OnFail(now);
            break;
        case Kind::Box:
            // The box is a point in the world and not a button path, so Tap cannot be used and its
            // interval is kept by hand here.
            if (auto box = AutoplayScreens::BoxPoint(); box && SeenFor(kLookBeforeTap, now) && now - _tappedAt >= kTapAgainAfter) {
                _finger.TapAt(*box);
                _tappedAt = now;
            }
            break;
        case Kind::Reward:
            if (!SeenFor(kLookBeforeTap, now) || now - _tappedAt < kTapAgainAfter) break;
            // Twice the weapons for a video is always worth it; a video that fails is not asked again.
            if (auto button = AutoplayScreens::DoublePoint(); button && !_doubleTried) {
                _finger.TapAt(*button);
                _tappedAt = now;
                _doubleTried = true;
                break;
            }
            // The first touch may only put the tip away; the next one collects.
            if (AutoplayScreens::RewardReadyToCollect()) {
                _finger.TapAt(AutoplayScreens::CollectPoint());
                _tappedAt = now;
            }
            break;
        case Kind::Unknown:
            // Unlike _tappedAt, _lastBackAt survives a change of screen, so backs stay 3 s apart
            // even when the first one leads to another unknown screen.
            if (now - _lastBackAt >= kBackEvery && SeenFor(kLookBeforeTap, now)) {
                spdlog::info("autoplay: back on {}", _seen.name);
                _finger.Back();
                _lastBackAt = now;
            }
            break;
    }
}

void AutoplayBot::OnFail(double now) {
    if (!SeenFor(kReadFailPanel, now)) return;
    if (!_failDecided && AutoplayScreens::Shown(_scene, AutoplayScreens::kContinue) &&
        !AutoplayScreens::Shown(_scene, AutoplayScreens::kContinueMask)) {
        // Set before the draw, so that a refusal holds on the following frames; drawing 0.25
        // afresh each frame would soon come out as a yes.
        _failDecided = true;
        if (_random.Value() < kContinueShare && Tap(AutoplayScreens::kContinue, now)) {
            _continuing = true;
            _continuedAt = now;
            return;
        }
    }
    // If the panel is still up 12 s after the tap, the bot gives up on the continue and restarts.
    if (_continuing && now - _continuedAt < kVideoWait) return;  // watching the video
    // Both taps share one interval, so the big button gets its turn only when the first one cannot
    // be touched.
    if (!Tap(AutoplayScreens::kRestart, now)) Tap(AutoplayScreens::kRestartBig, now);
}

std::string AutoplayBot::Summary() const { return _tally.ToJson(_now).dump(); }
