#include <gtest/gtest.h>

#include "game/core/ConfigTable.h"

TEST(ConfigTable, CommentsCarriageReturnsAndTrimming) {
    auto rows = ConfigTable::Parse("-- a comment\r\n 1, a b ,3\r\n--x\n2,c,4");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (ConfigTable::Row{"1", " a b ", "3"}));
    EXPECT_EQ(ConfigTable::IntField(rows[0], 0), 1);
    EXPECT_EQ(rows[1][1], "c");
}

TEST(ConfigTable, BlankAndIndentedCommentLinesAreDataAndFail) {
    auto rows = ConfigTable::Parse("1,2\n --no\n");
    ASSERT_EQ(rows.size(), 3u);  // the empty line after the last line feed is a row too
    EXPECT_THROW(ConfigTable::IntField(rows[1], 0), ConfigTable::ConversionError);
    EXPECT_THROW(ConfigTable::IntField(rows[2], 0), ConfigTable::ConversionError);
}

TEST(ConfigTable, IntegersTolerateBlanksOnly) {
    const std::pair<const char*, int> good[] = {{" 12 ", 12}, {"-3", -3}, {"+7", 7}, {"0", 0}};
    for (auto [text, value] : good) EXPECT_EQ(ConfigTable::ToInt(text), value) << text;
    for (const char* bad : {"", "1.5", "12a", "a", "1 2"}) EXPECT_THROW(ConfigTable::ToInt(bad), ConfigTable::ConversionError) << bad;
    EXPECT_THROW(ConfigTable::Field({"1"}, 3), ConfigTable::ConversionError);
}
