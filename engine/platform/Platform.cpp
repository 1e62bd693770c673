/*
 * Builds each service on the first call of its getter and returns the same object afterwards,
 * unless a setter put another one in first. The getters return references to objects held here, so
 * replacing a service ends the references given out for the old one. Ads, purchases and links look
 * at the headless flag only while being built, which is why it has to be set before them. Ads and
 * purchases also bring up the shared overlay.
 */
#include "engine/platform/Platform.h"

#include "engine/assets/AppPaths.h"
#include "engine/assets/Settings.h"
#include "engine/platform/FileAnalyticsChannel.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/LocalBrowser.h"
#include "engine/platform/LocalHaptics.h"
#include "engine/platform/LocalLeaderboard.h"
#include "engine/platform/LocalPurchaseService.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/PlatformOverlay.h"
#include "engine/platform/SystemLocale.h"
#include "engine/scene/Scene.h"
#include "engine/store/SaveStore.h"

#include <spdlog/spdlog.h>

namespace eng {

Platform::Platform(Scene& scene) : _scene(scene) {}

Platform::~Platform() = default;

AdService& Platform::Ads() {
    if (!_ads) {
        AnswerPolicy policy = AnswerPolicyFromEnv("BRIGHTKEEP_ADS", _headless ? AnswerPolicy::Succeed : AnswerPolicy::Ask);
        _ads = std::make_unique<LocalAdService>(_scene.Get<PlatformEvents>(),
                                                LocalAdService::Config::FromSettings(_scene.Get<Settings>()), policy);
        // Comes after _ads is stored, so code run by the overlay that asks for the ads finds them.
        // A service put in by SetAds skips this whole block, overlay included.
        EnsureOverlay();
    }
    return *_ads;
}

// Reads the ids once from the settings without building the ad service. They come from the
// settings even when SetAds supplied another service.
const AdIds& Platform::AdIdentifiers() {
    if (!_adIdsRead) {
        _adIds = LocalAdService::Config::FromSettings(_scene.Get<Settings>()).ids;
        _adIdsRead = true;
    }
    return _adIds;
}

PurchaseService& Platform::Purchases() {
    if (!_purchases) {
        AnswerPolicy policy =
            AnswerPolicyFromEnv("BRIGHTKEEP_PURCHASES", _headless ? AnswerPolicy::Succeed : AnswerPolicy::Ask);
        _purchases = std::make_unique<LocalPurchaseService>(
            _scene.Get<PlatformEvents>(), SaveStore(_scene),
            LocalPurchaseService::Config::FromSettings(_scene.Get<Settings>()), policy);
        EnsureOverlay();
    }
    return *_purchases;
}

void Platform::EnsureOverlay() {
    if (_headless || _overlayMade) return;
    // Set before Create, so a nested call returns at the check above instead of making a second
    // overlay.
    _overlayMade = true;
    PlatformOverlay::Create(_scene, *this);
}

namespace {

// A relative name that does not climb out with "..": the channel writes only below its folder.
bool StaysInFolder(const std::filesystem::path& file) {
    // A rooted name must go, because joining it to the folder with / could replace the folder. A
    // name such as "logs/" has no file part and is refused too.
    if (file.empty() || file.has_root_path() || !file.has_filename()) return false;
    // Compared part by part: "logs/a..b.jsonl" passes, while "logs/../x.jsonl" is refused even
    // though it would end up inside the folder.
    for (const auto& part : file)
        if (part == "..") return false;
    return true;
}

}  // namespace

// The name picks both the settings section and the fallback file: "social" reads
// "analytics/social/file" and falls back to "social_events.jsonl". A bad file name is logged and
// replaced, so the channel is still made.
std::unique_ptr<AnalyticsChannel> Platform::MakeChannel(const char* name) {
    const Settings& settings = _scene.Get<Settings>();
    const std::string section = std::string("analytics/") + name;
    std::filesystem::path dir = _scene.Get<AppPaths>().saveDir();
    if (dir.empty()) dir = KeyValueStore::DefaultPath().parent_path();  // never the working folder
    std::string file = settings.String(section + "/file");
    if (!StaysInFolder(file)) {
        const std::string fallback = std::string(name) + "_events.jsonl";
        spdlog::error("settings: {}/file '{}' must be a file name inside the save folder; using '{}'", section, file,
                      fallback);
        file = fallback;
    }
    // A channel without a developer key in the settings sends without one.
    const bool needsKey = settings.Find(section + "/dev_key") != nullptr;
    return std::make_unique<FileAnalyticsChannel>(_scene.Get<PlatformEvents>(), name, dir / file, needsKey,
                                                  needsKey ? settings.String(section + "/dev_key") : std::string());
}

AnalyticsChannel& Platform::Attribution() {
    if (!_attribution) _attribution = MakeChannel("attribution");
    return *_attribution;
}

AnalyticsChannel& Platform::Social() {
    if (!_social) _social = MakeChannel("social");
    return *_social;
}

Leaderboard& Platform::Leaderboards() {
    if (!_leaderboard) _leaderboard = std::make_unique<LocalLeaderboard>();
    return *_leaderboard;
}

Haptics& Platform::Haptic() {
    if (!_haptics) _haptics = std::make_unique<LocalHaptics>();
    return *_haptics;
}

// The settings name the environment variable that can override the locale; the locale itself is
// not read from them.
LocaleService& Platform::Locale() {
    if (!_locale)
        _locale = std::make_unique<SystemLocale>(_scene.Get<Settings>().String("locale/override_env"));
    return *_locale;
}

Browser& Platform::Links() {
    // A headless run gets the logging opener in place of the system one. The choice is fixed once
    // the browser object exists.
    if (!_browser)
        _browser = std::make_unique<LocalBrowser>(_scene.Get<Settings>(),
                                                  _headless ? LocalBrowser::LoggingOpener() : LocalBrowser::SystemOpener());
    return *_browser;
}

}  // namespace eng
