#pragma once
#include <functional>
#include <string>

#include "game/core/Singleton.h"

namespace eng {
class AdService;
}

// The game's one rewarded video: every screen that pays for watching asks here, so that the ad
// network's answers reach whoever asked. Keeps one loaded and tells once, per showing, whether
// it was watched to the end. A refused or failed video counts as not watched; a request while
// none is ready, or while one is showing, is dropped and never answered.
class RewardedVideo : public Tarn::Singleton<RewardedVideo> {
public:
    RewardedVideo();
    ~RewardedVideo();
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;

    void Load();
    bool IsLoaded() const;
    // False when the request was dropped.
    bool Show(std::function<void(bool isAward)> done);
    bool IsShowing() const { return static_cast<bool>(_done); }

private:
    void Finish(bool isAward);

    eng::AdService& _ads;
    std::string _unit;
    std::function<void(bool)> _done;
    bool _earned = false;
};
