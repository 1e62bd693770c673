#pragma once
#include <string>

// The device's language and country as the system reports them for its default locale.
// Each call asks the system afresh.
namespace NativeLocale {

std::string GetLanguage();
std::string GetLanguage(bool returnFullLanguage);
std::string GetCountryCode();
std::string DefaultLanguage(bool returnFull);

// The same rules over given codes (what the system would have answered).
std::string LanguageOf(const std::string& code, bool returnFullLanguage);
std::string CountryOf(const std::string& code);

}  // namespace NativeLocale
