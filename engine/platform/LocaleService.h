#pragma once
#include <string>

namespace eng {

// The system's default locale as it reports it: a language code ("zh", "fil") and a country
// code ("CN"), either empty when the system has none.
struct LocaleInfo {
    std::string language;
    std::string country;
};

class LocaleService {
public:
    virtual ~LocaleService() = default;
    virtual LocaleInfo Current() const = 0;  // asks afresh on every call
};

}  // namespace eng
