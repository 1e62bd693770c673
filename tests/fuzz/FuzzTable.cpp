// The configuration table reader: any text splits into rows, and every field either converts
// or fails with a ConversionError naming it; lines count up.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "game/core/ConfigTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int previous = 0;
    for (const ConfigTable::Line& line : ConfigTable::Parse(text)) {
        if (line.number <= previous) __builtin_trap();
        previous = line.number;
        // The tables read up to seven fields; past those every field would only add a throw.
        bool described = false;  // once a row: the message repeats the row, and rows can be long
        for (std::size_t i = 0; i <= std::min<std::size_t>(line.fields.size(), 8); ++i) {
            try {
                ConfigTable::IntField(line.fields, i);
            } catch (const ConfigTable::ConversionError& e) {
                if (e.Field() != i) __builtin_trap();
                if (!described) ConfigTable::Describe("t.txt", line, {"A"}, e);
                described = true;
            }
        }
    }
    return 0;
}
