// The zip directory reader: any bytes either list or fail with a ZipError, and every name
// it lets through stays inside the archive.
#include <cstdint>
#include <string_view>

#include "engine/assets/ZipDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        eng::ZipDirectory::Listing listing =
            eng::ZipDirectory::Read({reinterpret_cast<const char*>(data), size});
        for (const std::string& name : listing.files)
            if (!eng::ZipDirectory::Unsafe(name).empty()) __builtin_trap();
    } catch (const eng::ZipError&) {
    }
    return 0;
}
