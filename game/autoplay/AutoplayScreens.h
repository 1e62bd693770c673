#pragma once
#include <optional>
#include <string>

#include "engine/scene/Math.h"

namespace eng {
class Object;
class Scene;
}  // namespace eng

// What the bot sees on the screen: which screen or panel is up, and the button a player would
// press there. It only looks. A new screen gets its own kind here and its button in Read.
class AutoplayScreens {
public:
    enum class Kind {
        Loading,     // nothing to do but wait
        Start,       // the menu, with its play button
        Battle,      // a round is on
        Between,     // a round just ended; its panel is still to come
        Paused,
        Won,         // the success banner with its next button
        Lost,        // the fail panel: continue ring and restart buttons
        Box,         // the fallen boss's box, ready to be tapped open
        Reward,      // the box's reward panel: a touch collects once the weapons are out
        ExitPrompt,  // the back key's prompt: a second back would quit
        Advert,      // a full-screen advertisement: closed once it has run out
        Purchase,    // the store's confirmation: the bot never buys
        Unknown,     // a screen the bot does not know: back closes it
    };

    struct Seen {
        Kind kind = Kind::Loading;
        std::string name;  // the screen, for the log
    };

    static Seen Read(eng::Scene& scene);

    // The advertisement on the screen has run its time.
    static bool AdvertOver(eng::Scene& scene);
    // Where to touch the boss's box; empty while it cannot be opened.
    static std::optional<eng::Vec3> BoxPoint();
    // The reward panel has shown all it holds, and a touch away from its buttons collects.
    static bool RewardReadyToCollect();
    // Where to touch the panel's double button; empty unless a video is offered to double the
    // weapons (ready to watch and not yet used on this panel).
    static std::optional<eng::Vec3> DoublePoint();
    // Where to touch to collect: the panel's collect button.
    static eng::Vec3 CollectPoint();

    // Buttons, by object path.
    static constexpr const char* kAdvertClose = "PlatformOverlay/Advertisement/Close";
    static constexpr const char* kPurchaseCancel = "PlatformOverlay/PurchaseDialog/Card/Cancel";
    static constexpr const char* kPlay = "Game/Canvas/Screens/StartView/RightBottom/PlayButton";
    static constexpr const char* kPause = "Game/Canvas/Screens/PlayView/Hud/PauseBtn";
    static constexpr const char* kResume = "Game/Canvas/Screens/PlayView/PauseView/Panel/ResumeBtn";
    static constexpr const char* kPauseRestart = "Game/Canvas/Screens/PlayView/PauseView/Panel/RestartBtn";
    static constexpr const char* kNext = "Game/Canvas/Screens/PlayView/Success/Buttons/NextBtn";
    static constexpr const char* kContinue = "Game/Canvas/Screens/PlayView/Settlement/ContinueBtn/Ring";
    static constexpr const char* kContinueMask = "Game/Canvas/Screens/PlayView/Settlement/ContinueBtn/Mask";
    static constexpr const char* kRestart = "Game/Canvas/Screens/PlayView/Settlement/RestartBtn";
    static constexpr const char* kRestartBig = "Game/Canvas/Screens/PlayView/Settlement/RestartBigBtn";

    // The object at `path` is shown.
    static bool Shown(const eng::Scene& scene, const char* path);
};
