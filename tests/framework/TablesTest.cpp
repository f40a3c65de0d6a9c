/*
 * Checks the lookup tables and small helpers of kernel.h by walking the stored rows and by calling
 * the functions with ordinary and edge values. The tests need no host and keep no state between
 * them. The last one also compares the working directory and the standard streams before and after
 * the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "kernel.h"

namespace {

TEST(ScriptEventNames, TableShape) {
    std::set<int> ids;
    int twice = 0;
    for (const UIEventName& row : g_uiEventNames) {
        EXPECT_GE(row.id, 47);
        EXPECT_LE(row.id, 654);
        EXPECT_FALSE(row.name.empty());
        // A repeated id is tolerated and only remembered; twice keeps the last one met.
        if (!ids.insert(row.id).second) twice = row.id;
    }
    // The range 47 to 654 has 608 numbers, so 607 different ids with 525 absent mean that the
    // other numbers in it are all present.
    EXPECT_EQ(ids.size(), 607u);
    EXPECT_EQ(twice, 515);
    EXPECT_EQ(ids.count(525), 0u);
    EXPECT_EQ(UIEventNameOf(525), nullptr);
    EXPECT_STREQ(UIEventNameOf(62), "OnOpenEquipRefineDlg");
    EXPECT_STREQ(UIEventNameOf(63), "OnUpdateEquipRefine");
    EXPECT_STREQ(UIEventNameOf(654), "OnUpdateEquipUpdateSkill");
}

TEST(ColourTags, EntryFourAndTheStoredOnes) {
    EXPECT_STREQ(g_colourTags[4], "/C42");
    for (const char* tag : g_colourTags) {
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(std::string(tag).substr(0, 2), "/C");
        EXPECT_EQ(std::string(tag).size(), 4u);
    }
    EXPECT_STREQ(g_colourTags[0], "/C00");
}

TEST(ColourTags, ByItemQuality) {
    // Only 2, 3 and 4 have a colour of their own, and 4 gives "/C05", so the digits are not simply
    // the quality. Values on either side fall back to "/C00".
    const struct {
        int quality;
        const char* tag;
    } cases[] = {{-1, "/C00"}, {0, "/C00"}, {1, "/C00"}, {2, "/C02"}, {3, "/C03"}, {4, "/C05"}, {5, "/C00"}};
    for (const auto& c : cases) EXPECT_STREQ(QualityTag(c.quality), c.tag) << c.quality;
}

TEST(UIValue, Defaults) {
    UIValue value;
    EXPECT_EQ(value.kind, 10);
    EXPECT_EQ(value.sub, 0);
    EXPECT_EQ(value.number, -1.0);
    EXPECT_EQ(value.text, "");
}

TEST(ReplaceChar, InPlaceAndNull) {
    char text[] = "a\nb\nc";
    EXPECT_EQ(ReplaceChar(text, '\n', ';'), text);
    EXPECT_STREQ(text, "a;b;c");
    EXPECT_EQ(ReplaceChar(nullptr, 'a', 'b'), nullptr);
}

// The report goes to a stream that is never opened: nothing reaches the
// standard streams and no file appears.
TEST(ReportAssert, ReturnsWithoutShowingAnything) {
    auto files = [] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().string());
        return names;
    };
    // The listing is taken before the calls, so files already in the directory do not count.
    const std::set<std::string> before = files();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ReportAssert("m_pSingleton", "kernel", 1208);
    ReportAssert(nullptr, nullptr, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(files(), before);
}

}  // namespace
