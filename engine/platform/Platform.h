#pragma once
#include <memory>

#include "engine/platform/AdService.h"
#include "engine/platform/AnalyticsChannel.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Leaderboard.h"
#include "engine/platform/LocaleService.h"
#include "engine/platform/PurchaseService.h"

namespace eng {

class Scene;

// The platform's services for the game, each made on first use from data/settings.json: the
// local ad network, store, analytics channels (files in the save folder), leaderboard,
// haptics, locale and browser. Another platform replaces them with the setters. A scene
// service: scene.Get<eng::Platform>().Ads().
class Platform {
public:
    explicit Platform(Scene& scene);
    ~Platform();

    AdService& Ads();
    const AdIds& AdIdentifiers();
    PurchaseService& Purchases();
    AnalyticsChannel& Attribution();
    AnalyticsChannel& Social();
    Leaderboard& Leaderboards();
    Haptics& Haptic();
    LocaleService& Locale();
    Browser& Links();

    // Headless runs: nobody to answer dialogs (ads and purchases follow BRIGHTKEEP_ADS and
    // BRIGHTKEEP_PURCHASES, else succeed), no overlay and no browser. Call before first use.
    // Otherwise the player answers on the overlay (see PlatformOverlay), made with the ads or
    // the store.
    void SetHeadless(bool headless) { _headless = headless; }
    bool Headless() const { return _headless; }

    void SetAds(std::unique_ptr<AdService> ads) { _ads = std::move(ads); }
    void SetPurchases(std::unique_ptr<PurchaseService> purchases) { _purchases = std::move(purchases); }
    void SetAttribution(std::unique_ptr<AnalyticsChannel> channel) { _attribution = std::move(channel); }
    void SetSocial(std::unique_ptr<AnalyticsChannel> channel) { _social = std::move(channel); }
    void SetLeaderboard(std::unique_ptr<Leaderboard> leaderboard) { _leaderboard = std::move(leaderboard); }
    void SetHaptics(std::unique_ptr<Haptics> haptics) { _haptics = std::move(haptics); }
    void SetLocale(std::unique_ptr<LocaleService> locale) { _locale = std::move(locale); }
    void SetBrowser(std::unique_ptr<Browser> browser) { _browser = std::move(browser); }

private:
    std::unique_ptr<AnalyticsChannel> MakeChannel(const char* name);
    // A window's player answers ads and dialogs on the overlay: made once, on first need.
    void EnsureOverlay();

    Scene& _scene;
    bool _headless = false;
    AdIds _adIds;
    bool _adIdsRead = false;
    bool _overlayMade = false;
    std::unique_ptr<AdService> _ads;
    std::unique_ptr<PurchaseService> _purchases;
    std::unique_ptr<AnalyticsChannel> _attribution, _social;
    std::unique_ptr<Leaderboard> _leaderboard;
    std::unique_ptr<Haptics> _haptics;
    std::unique_ptr<LocaleService> _locale;
    std::unique_ptr<Browser> _browser;
};

}  // namespace eng
