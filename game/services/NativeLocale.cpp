/*
 * Turns the locale codes the platform reports into short lower-case language and country codes.
 * The Get functions fetch the current locale and pass its codes to the Of functions, which work on
 * plain text.
 */
#include "game/services/NativeLocale.h"

#include <cctype>

#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "game/core/GameEnv.h"

namespace NativeLocale {

namespace {

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for a negative char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string FirstTwo(const std::string& s) { return s.size() > 2 ? s.substr(0, 2) : s; }

eng::LocaleInfo Current() { return GameEnv::CurrentScene().Get<eng::Platform>().Locale().Current(); }

}  // namespace

std::string DefaultLanguage(bool returnFull) { return returnFull ? "default_en-US" : "default_en"; }

std::string LanguageOf(const std::string& code, bool returnFullLanguage) {
    // The fallback skips the lower-casing: "en-US" gives "en" or "en-us", but an empty code gives
    // "default_en" or "default_en-US".
    if (code.empty()) return DefaultLanguage(returnFullLanguage);
    const std::string lower = Lower(code);
    return returnFullLanguage ? lower : FirstTwo(lower);
}

std::string CountryOf(const std::string& code) { return code.empty() ? "default_en" : Lower(FirstTwo(code)); }

std::string GetLanguage() { return GetLanguage(false); }
std::string GetLanguage(bool returnFullLanguage) { return LanguageOf(Current().language, returnFullLanguage); }
std::string GetCountryCode() { return CountryOf(Current().country); }

}  // namespace NativeLocale
