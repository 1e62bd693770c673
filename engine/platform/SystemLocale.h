#pragma once
#include <string>
#include <string_view>

#include "engine/platform/LocaleService.h"

namespace eng {

// The locale from SDL's preferred locales, unless the override variable (BRIGHTKEEP_LOCALE=zh_CN)
// names one, for tests and for trying the game in another language.
class SystemLocale : public LocaleService {
public:
    explicit SystemLocale(std::string overrideVariable = "BRIGHTKEEP_LOCALE");
    LocaleInfo Current() const override;

    // "zh_CN", "zh-CN", "zh_CN.UTF-8", "fil", "en_US@euro"; "C" and "POSIX" are no locale.
    static LocaleInfo Parse(std::string_view text);

private:
    std::string _overrideVariable;
};

}  // namespace eng
