/*
 * Declares an ad service that plays ads out on timers, plus the extra calls a placeholder view and
 * tests use to watch and steer it. Interstitial and rewarded calls forward to the shared Load,
 * IsReady and Present, told apart by Format, while the banner has its own flags. A full-screen
 * unit must be loaded again after each show, as showing uses it up. A view can follow the ad
 * through Showing, IsDisplayed and SecondsLeft, and ends it with Close.
 */
#pragma once
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/platform/AdService.h"
#include "engine/platform/AnswerPolicy.h"

namespace eng {

class PlatformEvents;
class Settings;

// Ads without a network: units load after a short delay, a full-screen ad is a labelled
// placeholder with a countdown, and a rewarded one pays only when watched to the end. The
// placeholder view (or, in headless runs, the answer policy) closes it.
class LocalAdService : public AdService {
public:
    // The defaults serve a Config built by hand; FromSettings overwrites every field.
    struct Config {
        AdIds ids;
        float initDelay = 0.5f, loadDelay = 2, displayDelay = 0.3f;
        float interstitialSeconds = 5, rewardedSeconds = 8;
        std::string rewardLabel = "reward";
        int rewardAmount = 1;
        ConsentDialogState consentState = ConsentDialogState::Applies;
        nlohmann::json remote = nlohmann::json::object();

        static Config FromSettings(const Settings& settings);  // the "ads" section
    };
    enum class Format { None, Interstitial, Rewarded, Banner };

    // `events` is held by reference and posted callbacks capture `this`, so both objects must live
    // until the last pending callback has run.
    LocalAdService(PlatformEvents& events, Config config, AnswerPolicy policy);

    // Replaces all handlers at once; those left unset in the new listener go quiet.
    void SetListener(AdListener listener) override { _listener = std::move(listener); }
    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }

    // The three privacy flags are stored and returned; they do not change which ads load or show.
    void SetHasUserConsent(bool consent) override { _consent = consent; }
    bool HasUserConsent() const override { return _consent; }
    void SetIsAgeRestrictedUser(bool restricted) override { _ageRestricted = restricted; }
    bool IsAgeRestrictedUser() const override { return _ageRestricted; }
    void SetDoNotSell(bool doNotSell) override { _doNotSell = doNotSell; }
    bool DoNotSell() const override { return _doNotSell; }

    void CreateBanner(const std::string& unit) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    // Hiding clears the wish but keeps the banner loaded, so showing it again needs no new load.
    bool IsBannerVisible() const override { return _bannerWanted && _bannerLoaded; }

    void LoadInterstitial(const std::string& unit) override { Load(Format::Interstitial, unit); }
    bool IsInterstitialReady(const std::string& unit) const override { return IsReady(Format::Interstitial, unit); }
    void ShowInterstitial(const std::string& unit) override { Present(Format::Interstitial, unit); }
    void LoadRewarded(const std::string& unit) override { Load(Format::Rewarded, unit); }
    bool IsRewardedReady(const std::string& unit) const override { return IsReady(Format::Rewarded, unit); }
    void ShowRewarded(const std::string& unit) override { Present(Format::Rewarded, unit); }

    std::string RemoteString(const std::string& key, const std::string& fallback) const override;
    bool RemoteBool(const std::string& key, bool fallback) const override;

    // For the placeholder view and for tests.
    AnswerPolicy Policy() const { return _policy; }
    void SetPolicy(AnswerPolicy policy) { _policy = policy; }
    const Config& GetConfig() const { return _config; }
    // Names the ad from Present on, so it is already set during the display delay, when
    // IsDisplayed is still false.
    Format Showing() const { return _active ? _active->format : Format::None; }
    bool IsDisplayed() const { return _active && _active->displayed; }
    float SecondsLeft() const;    // of the countdown; 0 before display and once it ran out
    // False again once the ad has closed, so it must be read before Close.
    bool RewardEarned() const { return _active && _active->rewarded; }
    void Close();                 // the placeholder's close button; early for a video forfeits the reward
    void ClickBanner();           // opens the banner's full-screen page

private:
    enum class Slot { Empty, Loading, Ready };
    struct ActiveAd {
        Format format;
        std::string unit;
        // Tells this showing from later ones of the same unit: a timer posted for 3 does nothing
        // once _active holds 4.
        int id;
        bool displayed = false;
        bool rewarded = false;
        // On the clock of PlatformEvents::Now, set in Displayed; a banner page has no countdown
        // and leaves it at 0.
        double endsAt = 0;
    };

    void Load(Format format, const std::string& unit);
    bool IsReady(Format format, const std::string& unit) const;
    void Present(Format format, const std::string& unit);
    void Displayed(int id);
    void CountdownOver(int id);
    const std::string& UnitOf(Format format) const;
    float LengthOf(Format format) const;
    void Emit(AdListener::Unit AdListener::*handler, const std::string& unit, float delay = 0);
    void Emit(AdListener::Failure AdListener::*handler, const std::string& unit, int code, float delay = 0);

    PlatformEvents& _events;
    Config _config;
    AnswerPolicy _policy;
    AdListener _listener;
    bool _initialized = false, _initializing = false;
    bool _consent = false, _ageRestricted = false, _doNotSell = false;
    bool _bannerCreated = false, _bannerLoaded = false, _bannerWanted = false;
    // operator[] adds a missing format as Empty, which must therefore stay the first value of
    // Slot.
    std::map<Format, Slot> _slots;
    std::optional<ActiveAd> _active;
    int _nextShowId = 1;
};

}  // namespace eng
