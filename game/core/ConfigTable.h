#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The line format every configuration table uses: lines split at line feeds, a line that
// starts with "--" is a comment, carriage returns removed and the line trimmed, fields split
// at commas. Every other line is a data row, a blank one included.
namespace ConfigTable {

class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Row = std::vector<std::string>;

std::vector<Row> Parse(std::string_view text);
// A signed decimal integer; blanks around it are tolerated. Throws ConversionError.
int ToInt(const std::string& field);
// The field at `index`, or a ConversionError naming the row when the row is too short.
const std::string& Field(const Row& row, std::size_t index);
int IntField(const Row& row, std::size_t index);
// Text of a table ("Config/weapon") from the data folder; empty when it is missing.
std::string LoadText(const std::string& name);

}  // namespace ConfigTable
