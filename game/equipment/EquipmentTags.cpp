/*
 * Converts between a comma-separated text and a list of marks, one for each table row. Read
 * repairs as it goes and reports what it had to change, so the caller gets a list of the requested
 * length whatever the text holds; Join turns such a list back into text.
 */
#include "game/equipment/EquipmentTags.h"

#include <charconv>
#include <string_view>

namespace EquipmentTags {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A mark is 0, 1 or 2; anything else is damage.
bool ParseMark(std::string_view field, int& mark) {
    field = Trim(field);
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), mark);
    return ec == std::errc() && end == field.data() + field.size() && !field.empty() && mark >= 0 && mark <= 2;
}

}  // namespace

ReadResult Read(const std::string& text, std::size_t rows) {
    ReadResult out;
    // Without this branch the loop would see one blank field and report damage for text that is
    // merely empty.
    if (text.empty()) {
        out.tags.assign(rows, 0);
        out.resized = rows != 0;
        return out;
    }
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        int mark = 0;
        if (!ParseMark(rest.substr(0, comma), mark)) {
            out.damaged = true;
            // from_chars has already stored a number such as 7 when the range check refuses it, so
            // the reset is needed.
            mark = 0;  // a lost mark only hides a "new" badge
        }
        out.tags.push_back(mark);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    out.resized = out.tags.size() != rows;
    // "1,,2" with four rows becomes 1,0,2,0, with both flags set.
    out.tags.resize(rows, 0);
    return out;
}

std::string Join(const std::vector<int>& tags) {
    std::string text;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(tags[i]);
    }
    return text;
}

}  // namespace EquipmentTags
