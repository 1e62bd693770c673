#pragma once
#include <spdlog/spdlog.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The line format every configuration table uses: lines split at line feeds, a line that
// starts with "--" is a comment, carriage returns removed and the line trimmed, fields split
// at commas. Every other line is a data row, a blank one included. A UTF-8 byte-order mark
// at the start of the text is not part of the first line.
namespace ConfigTable {

class ConversionError : public std::runtime_error {
public:
    static constexpr std::size_t kNoField = static_cast<std::size_t>(-1);
    explicit ConversionError(const std::string& what, std::size_t field = kNoField)
        : std::runtime_error(what), _field(field) {}
    // The index of the field that failed, or kNoField.
    std::size_t Field() const { return _field; }

private:
    std::size_t _field;
};

using Row = std::vector<std::string>;

// A data row and the line of the text it came from, counting from 1.
struct Line {
    int number = 0;
    Row fields;
};

std::vector<Line> Parse(std::string_view text);
// A signed decimal integer; blanks around it are tolerated. Throws ConversionError.
int ToInt(const std::string& field);
// The field at `index`, or a ConversionError for that field when the row is too short.
const std::string& Field(const Row& row, std::size_t index);
// The field at `index` as an integer; a ConversionError for that field when it is not one.
int IntField(const Row& row, std::size_t index);
// What a table error says: the table, the line, the field by number and name (from
// `columns`, when it has one), why, and the row as written.
std::string Describe(const std::string& table, const Line& line, const std::vector<std::string>& columns,
                     const ConversionError& error);
// Text of a table ("Config/weapon") from the data folder; empty when it is missing.
std::string LoadText(const std::string& name);

// Every row of a table, each made by `make`; an empty or missing table logs `emptyMessage` and
// gives no rows. A row that does not parse throws, naming the file, the line and the field: the
// game cannot start on data it misreads.
template <class Data, class Make>
std::vector<Data> ReadRows(const char* name, const char* emptyMessage, const std::vector<std::string>& columns,
                           Make make) {
    std::vector<Data> rows;
    const std::string text = LoadText(name);
    if (text.empty()) {
        spdlog::error("{}", emptyMessage);
        return rows;
    }
    for (auto& line : Parse(text)) {
        try {
            rows.push_back(make(line.fields));
        } catch (const ConversionError& e) {
            throw ConversionError(Describe(std::string(name) + ".txt", line, columns, e));
        }
    }
    return rows;
}

}  // namespace ConfigTable
