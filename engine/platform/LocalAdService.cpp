/*
 * Simulates an ad network with timed events: loading, showing and closing an ad are state changes
 * reported to the listener through PlatformEvents. A full-screen ad goes from Load (slot Empty,
 * Loading, Ready) to Present, which empties the slot and fills _active, then to Displayed,
 * CountdownOver and Close. At most one ad, an opened banner page included, is in _active at a
 * time. Timers are not withdrawn when it closes, so each carries the show id and does nothing once
 * that ad is gone.
 */
#include "engine/platform/LocalAdService.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "engine/assets/Settings.h"
#include "engine/platform/PlatformEvents.h"

namespace eng {

namespace {

ConsentDialogState ConsentFromText(const std::string& text) {
    if (text == "applies") return ConsentDialogState::Applies;
    if (text == "does_not_apply") return ConsentDialogState::DoesNotApply;
    return ConsentDialogState::Unknown;
}

// The network's key: 86 characters of letters, digits, "_" and "-".
bool WellFormedKey(const std::string& key) {
    // Taken as unsigned char because std::isalnum is undefined for negative values.
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '_' || c == '-';
           });
}

}  // namespace

LocalAdService::Config LocalAdService::Config::FromSettings(const Settings& s) {
    Config c;
    c.ids.sdkKey = s.String("ads/sdk_key");
    c.ids.bannerUnit = s.String("ads/banner_unit");
    c.ids.interstitialUnit = s.String("ads/interstitial_unit");
    c.ids.rewardedUnit = s.String("ads/rewarded_unit");
    c.initDelay = float(s.Number("ads/init_delay"));
    c.loadDelay = float(s.Number("ads/load_delay"));
    c.displayDelay = float(s.Number("ads/display_delay"));
    c.interstitialSeconds = float(s.Number("ads/interstitial_seconds"));
    c.rewardedSeconds = float(s.Number("ads/rewarded_seconds"));
    c.rewardLabel = s.String("ads/reward/label");
    c.rewardAmount = int(s.Number("ads/reward/amount"));
    c.consentState = ConsentFromText(s.String("ads/consent_dialog"));
    c.remote = s.At("ads/remote");
    // Checked here so that a list or plain value fails when the settings are read, instead of
    // making every remote lookup return its fallback.
    if (!c.remote.is_object()) throw SettingsError("settings: 'ads/remote' must map names to values");
    return c;
}

LocalAdService::LocalAdService(PlatformEvents& events, Config config, AnswerPolicy policy)
    : _events(events), _config(std::move(config)), _policy(policy) {}

void LocalAdService::SetSdkKey(const std::string& key) {
    // The key itself never goes to the log.
    if (!WellFormedKey(key)) spdlog::warn("ads: the SDK key is missing or not 86 letters, digits, _ and -");
    _config.ids.sdkKey = key;
}

void LocalAdService::Initialize() {
    // A repeat call, before or after the answer, posts nothing, so `initialized` is called once.
    if (_initialized || _initializing) return;
    _initializing = true;
    _events.Post(_config.initDelay, [this] {
        _initializing = false;
        _initialized = true;
        spdlog::info("ads: local ad service ready (answers: {})",
                     _policy == AnswerPolicy::Ask ? "the player" : "scripted");
        if (_listener.initialized) _listener.initialized(_config.consentState);
    });
}

// --- banner ---------------------------------------------------------------------------------

void LocalAdService::CreateBanner(const std::string& unit) {
    if (unit != _config.ids.bannerUnit) {
        Emit(&AdListener::bannerLoadFailed, unit, kAdNoFill);
        return;
    }
    // A second call for the same unit is dropped without another bannerLoaded.
    if (_bannerCreated) return;
    _bannerCreated = true;
    _events.Post(_config.loadDelay, [this, unit] {
        _bannerLoaded = true;
        if (_listener.bannerLoaded) _listener.bannerLoaded(unit);
    });
}

void LocalAdService::ShowBanner(const std::string& unit) {
    // A show before CreateBanner is lost, but one made while the banner is still loading is
    // remembered and takes effect on load.
    if (_bannerCreated && unit == _config.ids.bannerUnit) _bannerWanted = true;
}

void LocalAdService::HideBanner(const std::string& unit) {
    if (unit == _config.ids.bannerUnit) _bannerWanted = false;
}

void LocalAdService::ClickBanner() {
    if (!IsBannerVisible() || _active) return;
    const std::string& unit = _config.ids.bannerUnit;
    // Marked displayed from the start: the page has no display delay, and Close ignores an ad that
    // is not displayed.
    _active = ActiveAd{Format::Banner, unit, _nextShowId++, true, false, 0};
    Emit(&AdListener::bannerClicked, unit);
    Emit(&AdListener::bannerExpanded, unit);
    // With Ask the page waits for Close; any scripted policy, Fail and Cancel included, closes it
    // after interstitialSeconds.
    if (_policy != AnswerPolicy::Ask) {
        int id = _active->id;
        _events.Post(_config.interstitialSeconds, [this, id] {
            if (_active && _active->id == id) Close();
        });
    }
}

// --- full-screen formats --------------------------------------------------------------------

const std::string& LocalAdService::UnitOf(Format format) const {
    return format == Format::Rewarded ? _config.ids.rewardedUnit : _config.ids.interstitialUnit;
}

float LocalAdService::LengthOf(Format format) const {
    return format == Format::Rewarded ? _config.rewardedSeconds : _config.interstitialSeconds;
}

void LocalAdService::Load(Format format, const std::string& unit) {
    auto failed = format == Format::Rewarded ? &AdListener::rewardedLoadFailed : &AdListener::interstitialLoadFailed;
    // Without the empty check, an empty unit would match a format that has no unit configured.
    if (unit.empty() || unit != UnitOf(format)) {
        Emit(failed, unit, kAdNoFill);
        return;
    }
    Slot& slot = _slots[format];
    if (slot != Slot::Empty) return;  // one ad a unit, loading or loaded
    slot = Slot::Loading;
    _events.Post(_config.loadDelay, [this, format, unit] {
        // Ready before the handler runs, so the handler can show the ad at once.
        _slots[format] = Slot::Ready;
        // A copy of the handler, so it survives a SetListener made from inside the call.
        auto loaded = format == Format::Rewarded ? _listener.rewardedLoaded : _listener.interstitialLoaded;
        if (loaded) loaded(unit);
    });
}

bool LocalAdService::IsReady(Format format, const std::string& unit) const {
    auto it = _slots.find(format);
    return unit == UnitOf(format) && it != _slots.end() && it->second == Slot::Ready;
}

void LocalAdService::Present(Format format, const std::string& unit) {
    auto failed =
        format == Format::Rewarded ? &AdListener::rewardedDisplayFailed : &AdListener::interstitialDisplayFailed;
    if (_active) {
        Emit(failed, unit, kAdAlreadyShowing);
        return;
    }
    if (!IsReady(format, unit)) {
        Emit(failed, unit, kAdNotReady);
        return;
    }
    _slots[format] = Slot::Empty;  // an ad is shown once; the game loads the next
    // Set before the ad is displayed, so a second show during displayDelay gets kAdAlreadyShowing.
    _active = ActiveAd{format, unit, _nextShowId++};
    int id = _active->id;
    // Fail is decided here, Cancel in Displayed and Succeed in CountdownOver, so a SetPolicy in
    // between still affects an ad on its way.
    if (_policy == AnswerPolicy::Fail) {
        _events.Post(_config.displayDelay, [this, id, failed, unit] {
            if (!_active || _active->id != id) return;
            // Cleared first, so the failure handler can show another ad.
            _active.reset();
            if (_listener.*failed) (_listener.*failed)(unit, kAdDisplayFailed);
        });
        return;
    }
    _events.Post(_config.displayDelay, [this, id] { Displayed(id); });
}

void LocalAdService::Displayed(int id) {
    if (!_active || _active->id != id) return;
    _active->displayed = true;
    // Read before the handler runs, because the handler may close the ad and leave _active empty;
    // the timers below need just the length and the id.
    const float length = LengthOf(_active->format);
    _active->endsAt = _events.Now() + length;
    auto displayed = _active->format == Format::Rewarded ? _listener.rewardedDisplayed : _listener.interstitialDisplayed;
    if (displayed) displayed(_active->unit);
    _events.Post(length, [this, id] { CountdownOver(id); });
    // A rewarded ad of 8 seconds closes at 4, before CountdownOver at 8 can grant the reward.
    if (_policy == AnswerPolicy::Cancel)  // the scripted viewer gives up half way
        _events.Post(length / 2, [this, id] {
            if (_active && _active->id == id) Close();
        });
}

void LocalAdService::CountdownOver(int id) {
    if (!_active || _active->id != id) return;
    if (_active->format == Format::Rewarded) {
        _active->rewarded = true;
        if (_listener.rewardedReceivedReward)
            _listener.rewardedReceivedReward(_active->unit, _config.rewardLabel, _config.rewardAmount);
    }
    // With Ask the ad stays up after the countdown until Close is called.
    if (_policy == AnswerPolicy::Succeed) Close();
}

float LocalAdService::SecondsLeft() const {
    if (!_active || !_active->displayed || _active->format == Format::Banner) return 0;
    // Clamped because an ad left open past endsAt would give a negative number.
    return float(std::max(0.0, _active->endsAt - _events.Now()));
}

void LocalAdService::Close() {
    // During the display delay there is nothing to close yet, so a hidden event cannot come
    // without a displayed one.
    if (!_active || !_active->displayed) return;
    // Copied because the reset destroys the unit name that the event still needs.
    ActiveAd closed = *_active;
    _active.reset();
    switch (closed.format) {
        case Format::Banner: Emit(&AdListener::bannerCollapsed, closed.unit); break;
        case Format::Rewarded: Emit(&AdListener::rewardedHidden, closed.unit); break;
        default: Emit(&AdListener::interstitialHidden, closed.unit); break;
    }
}

// --- events and remote variables ------------------------------------------------------------

void LocalAdService::Emit(AdListener::Unit AdListener::*handler, const std::string& unit, float delay) {
    // The handler is looked up when the event runs, so a listener replaced in the meantime is the
    // one that hears it.
    _events.Post(delay, [this, handler, unit] {
        if (auto h = _listener.*handler) h(unit);
    });
}

void LocalAdService::Emit(AdListener::Failure AdListener::*handler, const std::string& unit, int code, float delay) {
    _events.Post(delay, [this, handler, unit, code] {
        if (auto h = _listener.*handler) h(unit, code);
    });
}

std::string LocalAdService::RemoteString(const std::string& key, const std::string& fallback) const {
    auto it = _config.remote.find(key);
    if (it == _config.remote.end() || it->is_null()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    // Other types come back as JSON text: 3 as "3", true as "true".
    return it->dump();
}

bool LocalAdService::RemoteBool(const std::string& key, bool fallback) const {
    auto it = _config.remote.find(key);
    if (it == _config.remote.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_string()) {
        if (*it == "true") return true;
        if (*it == "false") return false;
    }
    // Numbers, null and other words end here, so 1 or "yes" gives the fallback.
    return fallback;
}

}  // namespace eng
