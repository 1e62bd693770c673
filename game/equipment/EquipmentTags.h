#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The saved new-item marks of one list: 0 nothing to show, 1 new, 2 seen; joined with ",".
namespace EquipmentTags {

struct ReadResult {
    std::vector<int> tags;  // exactly `rows` marks
    bool damaged = false;   // some field was no mark; it reads as 0
    bool resized = false;   // the saved list was longer or shorter than the table
};

ReadResult Read(const std::string& text, std::size_t rows);
std::string Join(const std::vector<int>& tags);

}  // namespace EquipmentTags
