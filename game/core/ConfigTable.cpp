/*
 * Splits configuration text into numbered rows of string fields and converts fields to integers.
 * ReadRows in the header drives it: LoadText fetches the text, Parse splits it, and the caller's
 * make function reads the fields through Field and IntField. A ConversionError carries the reason
 * and the field index up to ReadRows, where Describe turns them into the full message.
 */
#include "game/core/ConfigTable.h"

#include <cctype>
#include <charconv>

#include "engine/assets/TextResources.h"
#include "engine/scene/Scene.h"

namespace ConfigTable {

namespace {

// The casts to unsigned char are needed because isspace is undefined for negative values, which
// UTF-8 bytes are where char is signed.
std::string Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

std::string RowText(const Row& row) {
    std::string t;
    for (std::size_t i = 0; i < row.size(); ++i) t += (i ? "," : "") + row[i];
    return t;
}

}  // namespace

std::vector<Line> Parse(std::string_view text) {
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<Line> rows;
    std::size_t start = 0;
    int number = 0;
    // With <=, text ending in a line feed gives one more, blank row: "a" plus a line feed yields
    // "a" and then a row with one empty field. Setting start to size + 1 ends the loop.
    while (start <= text.size()) {
        // Counted before comments are skipped, so the number matches the line in the file.
        ++number;
        std::size_t lf = text.find('\n', start);
        std::string_view raw = text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        start = lf == std::string_view::npos ? text.size() + 1 : lf + 1;
        if (raw.substr(0, 2) == "--") continue;  // tested on the raw line: comments start in column one
        std::string line;
        for (char c : raw)
            if (c != '\r') line += c;
        line = Trim(line);
        Row row;
        std::size_t f = 0;
        // Empty fields are kept: "1,,3" gives "1", "" and "3". Blanks beside a comma stay in the
        // field; ToInt trims them, Field does not.
        while (true) {
            std::size_t comma = line.find(',', f);
            row.push_back(line.substr(f, comma == std::string::npos ? std::string::npos : comma - f));
            if (comma == std::string::npos) break;
            f = comma + 1;
        }
        rows.push_back({number, std::move(row)});
    }
    return rows;
}

int ToInt(const std::string& field) {
    std::string t = Trim(field);
    int value = 0;
    const char* first = t.data();
    // from_chars takes a minus sign but not a plus, so a leading plus is stepped over.
    if (!t.empty() && t[0] == '+') ++first;
    auto [end, ec] = std::from_chars(first, t.data() + t.size(), value);
    // The end check refuses leftovers: "12a" stops at the a and throws. A number too large for int
    // throws through ec.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        throw ConversionError("not an integer: \"" + field + "\"");
    return value;
}

const std::string& Field(const Row& row, std::size_t index) {
    if (index >= row.size())
        throw ConversionError("missing: the row has " + std::to_string(row.size()) + " fields, needs at least " +
                                  std::to_string(index + 1),
                              index);
    return row[index];
}

int IntField(const Row& row, std::size_t index) {
    const std::string& field = Field(row, index);
    try {
        return ToInt(field);
    } catch (const ConversionError& e) {
        // ToInt does not know which field it was given, so the error is thrown again with the
        // index Describe needs.
        throw ConversionError(e.what(), index);
    }
}

std::string Describe(const std::string& table, const Line& line, const std::vector<std::string>& columns,
                     const ConversionError& error) {
    std::string where = table + " line " + std::to_string(line.number);
    // Fields are counted from 1 for the reader: index 2 of the boss table reads "field 3 (Hp)".
    if (std::size_t f = error.Field(); f != ConversionError::kNoField) {
        where += ", field " + std::to_string(f + 1);
        if (f < columns.size()) where += " (" + columns[f] + ")";
    }
    return where + ": " + error.what() + "; the row reads \"" + RowText(line.fields) + "\"";
}

std::string LoadText(const std::string& name) {
    eng::Scene* scene = eng::Scene::Current();
    if (!scene) return {};
    // A missing text and an empty one look the same to the caller, and ReadRows logs its empty
    // message for both.
    return scene->Get<eng::TextResources>().Load(name).value_or(std::string());
}

}  // namespace ConfigTable
