/*
 * Runs one rewarded video at a time: Show stores the asker's callback, the ad listener notes the
 * reward, and Finish answers when the video is hidden or fails to display.
 */
#include "game/services/RewardedVideo.h"

#include <string>

#include "engine/platform/AdService.h"
#include "engine/platform/Platform.h"

RewardedVideo::RewardedVideo()
    : _ads(Tarn::RunningGame().Get<eng::Platform>().Ads()),
      _unit(Tarn::RunningGame().Get<eng::Platform>().AdIdentifiers().rewardedUnit) {
    eng::AdListener listener;
    listener.rewardedReceivedReward = [this](const std::string&, const std::string&, int) { _earned = true; };
    // The reward only sets a flag; the answer waits for the video to close.
    listener.rewardedHidden = [this](const std::string&) { Finish(_earned); };
    listener.rewardedDisplayFailed = [this](const std::string&, int) { Finish(false); };
    _ads.SetListener(std::move(listener));
}

// Made after the platform, so gone before it: nothing may call back into it afterwards.
RewardedVideo::~RewardedVideo() { _ads.SetListener({}); }

void RewardedVideo::Load() { _ads.LoadRewarded(_unit); }

bool RewardedVideo::IsLoaded() const { return _ads.IsRewardedReady(_unit); }

bool RewardedVideo::Show(std::function<void(bool)> done) {
    if (_done || !IsLoaded()) return false;
    _earned = false;
    _done = std::move(done);
    _ads.ShowRewarded(_unit);
    return true;
}

void RewardedVideo::Finish(bool isAward) {
    // Moved out and cleared before the call, so the callback may itself call Show without being
    // refused as still showing.
    auto done = std::move(_done);
    _done = nullptr;
    Load();  // each video is shown once: fetch the next
    if (done) done(isAward);
}
