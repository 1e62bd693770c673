#pragma once
#include <functional>
#include <set>
#include <string>

#include "engine/platform/Browser.h"

namespace eng {

class Settings;

// Opens only the addresses listed in the settings' "links" section, through SDL_OpenURL. The
// store's rating link ("market://details?id=" + the application id) goes to the store page
// address, since a desktop has no store app to take it.
class LocalBrowser : public Browser {
public:
    using Opener = std::function<bool(const std::string& address)>;

    LocalBrowser(const Settings& settings, Opener opener = SystemOpener());
    bool Open(const std::string& address) override;

    void SetOpener(Opener opener) { _opener = std::move(opener); }
    static Opener SystemOpener();   // SDL_OpenURL
    static Opener LoggingOpener();  // headless runs: a log line instead of a browser

private:
    std::set<std::string> _allowed;
    std::string _marketLink;
    std::string _storePage;
    Opener _opener;
};

}  // namespace eng
