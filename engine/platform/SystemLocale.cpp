/*
 * Splits locale names into language and country, taking the override variable first and SDL's
 * first preferred locale otherwise.
 */
#include "engine/platform/SystemLocale.h"

#include <SDL.h>

#include <cstdlib>

namespace eng {

SystemLocale::SystemLocale(std::string overrideVariable) : _overrideVariable(std::move(overrideVariable)) {}

LocaleInfo SystemLocale::Parse(std::string_view text) {
    // "zh_CN.UTF-8" is cut to "zh_CN", then split into "zh" and "CN"; "fil" has no separator, so
    // its country stays empty.
    text = text.substr(0, text.find_first_of(".@"));
    if (text == "C" || text == "POSIX") return {};
    std::size_t split = text.find_first_of("_-");
    LocaleInfo info;
    info.language = std::string(text.substr(0, split));
    if (split != std::string_view::npos) info.country = std::string(text.substr(split + 1));
    return info;
}

LocaleInfo SystemLocale::Current() const {
    // An unset or empty variable falls through to SDL.
    if (!_overrideVariable.empty())
        if (const char* text = std::getenv(_overrideVariable.c_str()); text && *text) return Parse(text);
    LocaleInfo info;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            info.language = locales[0].language;
            if (locales[0].country) info.country = locales[0].country;
        }
        // The strings were copied above, so the list can go.
        SDL_free(locales);
    }
    return info;
}

}  // namespace eng
