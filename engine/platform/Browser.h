#pragma once
#include <string>

namespace eng {

// Opens an address in the system browser or the store.
class Browser {
public:
    virtual ~Browser() = default;
    // False when the address is refused or cannot be opened.
    virtual bool Open(const std::string& address) = 0;
};

}  // namespace eng
