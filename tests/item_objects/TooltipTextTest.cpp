// The tooltip builders' text buffer on its own.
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
}

}  // namespace
