/*
 * Pins down the format of the config tables. Parse splits the text into rows of untrimmed fields
 * and converts nothing, so a wrong number comes to light only when IntField reads it; Describe
 * then turns that error into a message with table, line and field.
 */
#include <gtest/gtest.h>

#include "game/core/ConfigTable.h"

TEST(ConfigTable, CommentsCarriageReturnsAndTrimming) {
    auto rows = ConfigTable::Parse("-- a comment\r\n 1, a b ,3\r\n--x\n2,c,4");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fields, (ConfigTable::Row{"1", " a b ", "3"}));
    EXPECT_EQ(ConfigTable::IntField(rows[0].fields, 0), 1);
    EXPECT_EQ(rows[1].fields[1], "c");
    // Comment lines give no row but are counted, so the rows carry the line numbers an editor
    // shows.
    EXPECT_EQ(rows[0].number, 2);
    EXPECT_EQ(rows[1].number, 4);
}

TEST(ConfigTable, BlankAndIndentedCommentLinesAreDataAndFail) {
    auto rows = ConfigTable::Parse("1,2\n --no\n");
    ASSERT_EQ(rows.size(), 3u);  // the empty line after the last line feed is a row too
    EXPECT_THROW(ConfigTable::IntField(rows[1].fields, 0), ConfigTable::ConversionError);
    EXPECT_THROW(ConfigTable::IntField(rows[2].fields, 0), ConfigTable::ConversionError);
    EXPECT_EQ(rows[2].number, 3);
}

TEST(ConfigTable, ByteOrderMarkIsNotPartOfTheFirstLine) {
    // The second literal is in two pieces because a hex escape takes in every hex digit after it,
    // so the 7 would become part of the last byte.
    for (const char* text : {"\xEF\xBB\xBF-- comment\n7,a", "\xEF\xBB\xBF" "7,a"}) {
        auto rows = ConfigTable::Parse(text);
        ASSERT_EQ(rows.size(), 1u) << text;
        EXPECT_EQ(ConfigTable::IntField(rows[0].fields, 0), 7);
    }
}

TEST(ConfigTable, IntegersTolerateBlanksOnly) {
    const std::pair<const char*, int> good[] = {{" 12 ", 12}, {"-3", -3}, {"+7", 7}, {"0", 0}};
    for (auto [text, value] : good) EXPECT_EQ(ConfigTable::ToInt(text), value) << text;
    // The last of these is a proper number but too big for an int; it must throw, not wrap.
    for (const char* bad : {"", "1.5", "12a", "a", "1 2", "99999999999"})
        EXPECT_THROW(ConfigTable::ToInt(bad), ConfigTable::ConversionError) << bad;
    EXPECT_THROW(ConfigTable::Field({"1"}, 3), ConfigTable::ConversionError);
}

TEST(ConfigTable, ErrorsNameTheTableLineAndField) {
    auto rows = ConfigTable::Parse("-- Id,Name,Attack\n1,Spear,25\n2,Viper,x\n3,Short");
    const std::vector<std::string> columns{"Id", "Name", "Attack"};
    const struct {
        std::size_t row;
        const char* says;
    } cases[] = {
        {1, R"(Config/weapon.txt line 3, field 3 (Attack): not an integer: "x"; the row reads "2,Viper,x")"},
        {2, R"(Config/weapon.txt line 4, field 3 (Attack): missing: the row has 2 fields, needs at least 3; the row reads "3,Short")"},
    };
    for (auto& c : cases) {
        try {
            // Index 2 is field 3 in the messages, which count from 1.
            ConfigTable::IntField(rows[c.row].fields, 2);
            ADD_FAILURE() << "converted row " << c.row;
        } catch (const ConfigTable::ConversionError& e) {
            EXPECT_EQ(ConfigTable::Describe("Config/weapon.txt", rows[c.row], columns, e), c.says);
        }
    }
}
