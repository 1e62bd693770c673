// The saved new-item marks: any text reads as exactly the table's rows, each 0, 1 or 2, and
// what is written back reads again as the same marks, whole.
#include <cstdint>
#include <string>

#include "game/equipment/EquipmentTags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::size_t rows = data[0] % 40;  // the first byte picks the table's length
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    EquipmentTags::ReadResult read = EquipmentTags::Read(text, rows);
    if (read.tags.size() != rows) __builtin_trap();
    for (int mark : read.tags)
        if (mark < 0 || mark > 2) __builtin_trap();
    if (rows == 0) return 0;  // no marks to write back
    EquipmentTags::ReadResult again = EquipmentTags::Read(EquipmentTags::Join(read.tags), rows);
    if (again.damaged || again.resized || again.tags != read.tags) __builtin_trap();
    return 0;
}
