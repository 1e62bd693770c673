// The configuration table reader: any text splits into rows, and every field either converts
// or fails with a ConversionError naming it; lines count up.
#include <cstdint>
#include <string_view>

#include "game/core/ConfigTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int previous = 0;
    for (const ConfigTable::Line& line : ConfigTable::Parse(text)) {
        if (line.number <= previous) __builtin_trap();
        previous = line.number;
        for (std::size_t i = 0; i <= line.fields.size(); ++i) {
            try {
                ConfigTable::IntField(line.fields, i);
            } catch (const ConfigTable::ConversionError& e) {
                if (e.Field() != i) __builtin_trap();
                ConfigTable::Describe("t.txt", line, {"A"}, e);
            }
        }
    }
    return 0;
}
