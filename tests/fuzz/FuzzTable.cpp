// The configuration table reader: any text splits into rows, and every field either converts
// or fails with a ConversionError.
#include <cstdint>
#include <string_view>

#include "game/core/ConfigTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const ConfigTable::Row& row : ConfigTable::Parse(text)) {
        for (std::size_t i = 0; i <= row.size(); ++i) {
            try {
                ConfigTable::IntField(row, i);
            } catch (const ConfigTable::ConversionError&) {
            }
        }
    }
    return 0;
}
