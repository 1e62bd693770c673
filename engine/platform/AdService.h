#pragma once
#include <functional>
#include <string>

namespace eng {

// Whether the player must be asked for consent before ads are personalised.
enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };

// Error codes carried by load and display failures.
enum AdErrorCode : int {
    kAdNoFill = 204,          // nothing to show for that unit
    kAdNotReady = -24,        // shown before it was loaded
    kAdAlreadyShowing = -23,  // another full-screen ad is up
    kAdDisplayFailed = -5601,
};

// The keys and identifiers the game hands to the ad service, from the settings.
struct AdIds {
    std::string sdkKey;
    std::string bannerUnit, interstitialUnit, rewardedUnit;
};

// Everything the ad service reports, on the main thread, always after the call that caused it.
// Unset handlers are skipped.
struct AdListener {
    using Unit = std::function<void(const std::string& unit)>;
    using Failure = std::function<void(const std::string& unit, int code)>;

    std::function<void(ConsentDialogState)> initialized;
    Unit bannerLoaded, bannerClicked, bannerExpanded, bannerCollapsed;
    Failure bannerLoadFailed;
    Unit interstitialLoaded, interstitialDisplayed, interstitialHidden;
    Failure interstitialLoadFailed, interstitialDisplayFailed;
    Unit rewardedLoaded, rewardedDisplayed, rewardedHidden;
    Failure rewardedLoadFailed, rewardedDisplayFailed;
    std::function<void(const std::string& unit, const std::string& label, int amount)> rewardedReceivedReward;
};

// An ad network: a bottom banner, interstitials and rewarded videos by ad unit, consent flags
// and remote variables.
class AdService {
public:
    virtual ~AdService() = default;

    virtual void SetListener(AdListener listener) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize() = 0;  // answers once through `initialized`
    virtual bool IsInitialized() const = 0;

    virtual void SetHasUserConsent(bool consent) = 0;
    virtual bool HasUserConsent() const = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual bool IsAgeRestrictedUser() const = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual bool DoNotSell() const = 0;

    virtual void CreateBanner(const std::string& unit) = 0;  // at the bottom centre, hidden
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual bool IsBannerVisible() const = 0;  // wanted on screen and loaded

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;

    virtual void LoadRewarded(const std::string& unit) = 0;
    virtual bool IsRewardedReady(const std::string& unit) const = 0;
    virtual void ShowRewarded(const std::string& unit) = 0;

    virtual std::string RemoteString(const std::string& key, const std::string& fallback) const = 0;
    virtual bool RemoteBool(const std::string& key, bool fallback) const = 0;
};

}  // namespace eng
