#include "game/screens/ContinueAd.h"

#include "engine/platform/AdService.h"

ContinueAd::ContinueAd(eng::AdService& ads, std::string unit) : _ads(ads), _unit(std::move(unit)) {
    eng::AdListener listener;
    listener.rewardedReceivedReward = [this](const std::string&, const std::string&, int) { _earned = true; };
    listener.rewardedHidden = [this](const std::string&) { Finish(_earned); };
    listener.rewardedDisplayFailed = [this](const std::string&, int) { Finish(false); };
    _ads.SetListener(std::move(listener));
}

// Nothing may call back into a continue that is gone.
ContinueAd::~ContinueAd() { _ads.SetListener({}); }

void ContinueAd::Load() { _ads.LoadRewarded(_unit); }

bool ContinueAd::IsLoaded() const { return _ads.IsRewardedReady(_unit); }

void ContinueAd::Show(std::function<void(bool)> done) {
    if (_done) return;  // one showing at a time: a second press waits for the first answer
    _earned = false;
    _done = std::move(done);
    _ads.ShowRewarded(_unit);
}

void ContinueAd::Finish(bool isAward) {
    auto done = std::move(_done);
    _done = nullptr;
    Load();  // each video is shown once: fetch the next
    if (done) done(isAward);
}
