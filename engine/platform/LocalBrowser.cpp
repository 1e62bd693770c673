/*
 * Lets through just the addresses found in the settings and hands them to a replaceable opener.
 * The constructor collects the allowed set and builds the market link; Open swaps that link for
 * the store page, then checks the result against the set.
 */
#include "engine/platform/LocalBrowser.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/assets/Settings.h"

namespace eng {

LocalBrowser::LocalBrowser(const Settings& settings, Opener opener) : _opener(std::move(opener)) {
    const auto& links = settings.At("links");
    if (!links.is_object()) throw SettingsError("settings: 'links' must map names to addresses");
    // Entries that are empty or not text are skipped without an error.
    for (const auto& [name, value] : links.items())
        if (value.is_string() && !value.get<std::string>().empty()) _allowed.insert(value.get<std::string>());
    _storePage = settings.String("links/store_page");
    std::string appId = settings.String("store/application_id");
    if (!appId.empty()) _marketLink = "market://details?id=" + appId;
}

bool LocalBrowser::Open(const std::string& address) {
    std::string target = address;
    // Swapped before the check, so the store page too must be one of the listed addresses.
    if (!_marketLink.empty() && address == _marketLink) target = _storePage;
    if (target.empty() || !_allowed.contains(target)) {
        spdlog::warn("links: refused to open '{}': not an address from the settings", address);
        return false;
    }
    // An empty opener counts as a failed open.
    return _opener && _opener(target);
}

LocalBrowser::Opener LocalBrowser::SystemOpener() {
    return [](const std::string& address) {
        if (SDL_OpenURL(address.c_str()) == 0) return true;
        spdlog::warn("links: cannot open {} ({})", address, SDL_GetError());
        return false;
    };
}

LocalBrowser::Opener LocalBrowser::LoggingOpener() {
    return [](const std::string& address) {
        spdlog::info("links: would open {}", address);
        return true;
    };
}

}  // namespace eng
