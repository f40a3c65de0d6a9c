// The tooltip text and its buffer on their own.
#include <gtest/gtest.h>

#include <string>

#include "TooltipText.h"

namespace {

// At most 1279 characters and the zero at index 1279; one-line mode turns
// line feeds into ';'; the text stays until the builder runs again.
TEST(TooltipText, TheBufferContract) {
    static TooltipBuffer buffer;
    const std::string longText(2000, 'a');
    const char* text = buffer.Keep(longText, false);
    EXPECT_EQ(std::string(text).size(), TooltipBuffer::SIZE - 1);
    EXPECT_EQ(text[TooltipBuffer::SIZE - 1], '\0');

    text = buffer.Keep("名称\n等级 10\n", true);
    EXPECT_STREQ(text, "名称;等级 10;");
    EXPECT_EQ(text, buffer.Text());
    EXPECT_STREQ(buffer.Keep("a\nb", false), "a\nb");

    // A character that would not fit whole stays out.
    const std::string cut = std::string(1278, 'a') + "名";
    EXPECT_EQ(std::string(buffer.Keep(cut, false)).size(), 1278u);
}

// Cuts and formatted pieces never split a GBK character; paddings count
// bytes; appends stop at the text's limit.
TEST(TooltipText, BoundedAppends) {
    TooltipText out;
    out.Cut("一二三", 5).Add("|");
    EXPECT_EQ(out.Str(), "一二|");
    out.Clear();
    out.Format(5, "%s%d", "名称", 123);
    EXPECT_EQ(out.Str(), "名称1");
    out.Clear();
    const size_t from = out.Size();
    out.Add("生命").PadTo(from, 8).Add("|");
    const size_t at = out.Size();
    out.Add("生命上限加成").PadTo(at, 4).Add("|");
    EXPECT_EQ(out.Str(), "生命    |生命上限加成|");
    out.Clear();
    out.Int(-2147483647 - 1).Add(" ").Int(0);
    EXPECT_EQ(out.Str(), "-2147483648 0");

    out.Clear();
    out.Add(std::string(TooltipText::MAX_SIZE - 1, 'a')).Add("名").Spaces(10).Add("b");
    EXPECT_EQ(out.Size(), TooltipText::MAX_SIZE);
    EXPECT_EQ(out.Str().back(), ' ');  // the character did not fit, one space did
    out.Truncate(3);
    out.EmptyLine().EmptyLine();
    EXPECT_EQ(out.Str(), "aaa\n\n\n");
}

}  // namespace
