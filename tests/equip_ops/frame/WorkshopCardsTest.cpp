// The frame's readers of cards, holes and record tables, and its texts for
// script events and tooltips, on records the tests write.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ItemRecords.h"
#include "StandIn.h"
#include "WorkshopCards.h"
#include "WorkshopTables.h"
#include "WorkshopUi.h"

namespace {

// An EquipData block with `holes` holes, the count byte of its inlay
// entries and the entries {hole, card id}.
std::string EquipData(int holes, int count, const std::vector<std::pair<int, int>>& inlays) {
    // The block is zeroed first because `count` is written apart from the entries: a test may
    // claim 100 entries and pass three, and the bytes it did not write then read as zero.
    std::string data(equip_data::SIZE, '\0');
    bytes::Writer out(data.data(), data.size());
    out.U8(equip_data::HOLES, static_cast<uint8_t>(holes));
    // The count is cut to one byte, so 0xF0 is stored as it is and reads as -16 when taken as
    // signed; the case with that count expects no entries.
    out.U8(equip_data::HOLES_FILLED, static_cast<uint8_t>(count));
    for (size_t i = 0; i < inlays.size(); ++i) {
        out.U8(equip_data::INLAYS + i * inlay_entry::SIZE + inlay_entry::HOLE_INDEX, static_cast<uint8_t>(inlays[i].first));
        out.I32(equip_data::INLAYS + i * inlay_entry::SIZE + inlay_entry::CARD_ID, inlays[i].second);
    }
    return data;
}

// Each row gives the first free hole, -1 when there is none, and the number of entries that count.
// With 2 holes and 3 entries two count; with both bytes at 100 three do. An entry whose card is 0
// still counts but leaves its hole free, hence hole 0 with 2 entries.
TEST(WorkshopCards, TheFirstFreeHoleReadsNoFurtherThanTheHolesAndTheBlock) {
    struct Case {
        const char* what;
        std::string data;
        int hole;
        size_t entries;
    } cases[] = {
        {"no inlay entries", EquipData(3, 0, {}), 0, 0},
        {"holes 0 and 2 filled", EquipData(3, 2, {{0, 11}, {2, 12}}), 1, 2},
        {"every hole filled", EquipData(3, 3, {{0, 11}, {1, 12}, {2, 13}}), -1, 3},
        {"an entry without a card", EquipData(3, 2, {{0, 0}, {1, 12}}), 0, 2},
        {"counts past the block", EquipData(100, 100, {{0, 11}, {1, 12}, {2, 13}}), -1, 3},
        {"more entries than holes", EquipData(2, 3, {{0, 11}, {1, 12}, {2, 13}}), -1, 2},
        {"a negative count", EquipData(3, 0xF0, {{0, 11}}), 0, 0},
    };
    for (const Case& c : cases) {
        const bytes::View data(c.data.data(), c.data.size());
        EXPECT_EQ(FirstFreeHole(data), c.hole) << c.what;
        EXPECT_EQ(InlayCount(data), c.entries) << c.what;
    }
    EXPECT_EQ(FirstFreeHole(bytes::View()), -1);  // no EquipData
}

TEST(WorkshopCards, CardEntryCountsAreCutToTheirBlock) {
    std::string data(item_instance::CATEGORY_PART_SIZE, '\0');
    bytes::Writer out(data.data(), data.size());
    out.U8(card_data::ATTR_COUNT, 255);
    // Fills the last entry that fits, index 68 of 69, so the reads below show that cutting the
    // count from 255 still keeps that whole entry.
    out.U8(card_data::ATTRS + (CARD_ATTR_ROOM - 1) * attr_entry::SIZE + attr_entry::ID, 9);
    out.U16(card_data::ATTRS + (CARD_ATTR_ROOM - 1) * attr_entry::SIZE + attr_entry::VALUE, 700);
    const bytes::View view(data.data(), data.size());
    EXPECT_EQ(CardAttrCount(view), CARD_ATTR_ROOM);
    EXPECT_EQ(CARD_ATTR_ROOM, 69u);
    const CardAttr last = CardAttrAt(view, CARD_ATTR_ROOM - 1);
    EXPECT_EQ(last.type, 9);
    EXPECT_EQ(last.value, 700);
    out.U8(card_data::ATTR_COUNT, 2);
    EXPECT_EQ(CardAttrCount(view), 2u);
    EXPECT_EQ(FindCharm(nullptr, 110, 2), -1);
}

TEST(WorkshopCards, TableRecordsAreBoundedByTheirRows) {
    hostsim::StandIn host(hostsim::StandInOptions{"", "", false});
    hostsim::DataTable& table = host.tables().Numbered(22, 8);
    bytes::Writer row(table.AddRow(std::string()), table.RowSize());
    // Two 32-bit fields fill the 8-byte row: the key 5 at offset 0, by which the record is found,
    // and the value 77 at offset 4.
    row.I32(0, 5);
    row.I32(4, 77);
    const bytes::View record = FindTableRecord(&host.assetry(), 22, 5);
    EXPECT_EQ(record.I32(4), 77);
    EXPECT_EQ(record.Size(), 8u);
    EXPECT_EQ(record.I32(8), 0);  // past the row
    // A missing key, a missing table and a null table source answer alike, with a view whose data
    // pointer is null.
    EXPECT_EQ(FindTableRecord(&host.assetry(), 22, 6).Data(), nullptr);
    EXPECT_EQ(FindTableRecord(&host.assetry(), 23, 5).Data(), nullptr);
    EXPECT_EQ(FindTableRecord(nullptr, 22, 5).Data(), nullptr);
}

// maxChars counts bytes of the source: "a" and two two-byte characters make five, so a limit of 4
// keeps three. outSize includes the terminator: of 4 bytes one escaped quote takes two, and the
// next pair no longer fits beside the terminator, so it is dropped whole.
TEST(WorkshopTexts, QuotedArgumentsCannotEndTheirQuotes) {
    struct Case {
        const char* what;
        std::string text;
        size_t maxChars;
        size_t outSize;
        std::string quoted;
    } cases[] = {
        {"plain", "abc", 50, 64, "abc"},
        {"a quote", "it's", 50, 64, "it\\'s"},
        {"a backslash", "a\\b", 50, 64, "a\\\\b"},
        {"line ends", "a\nb\rc", 50, 64, "a\\nb\\rc"},
        {"a character whose second byte is a backslash", "\x95\x5C'", 50, 64, "\x95\x5C\\'"},
        {"cut to the characters asked for", "abcdef", 4, 64, "abcd"},
        {"never half a character", "a\xD2\xBB\xD2\xBB", 4, 64, "a\xD2\xBB"},
        {"never half an escape", "''''", 50, 4, "\\'"},
    };
    for (const Case& c : cases) {
        char out[64];
        EXPECT_EQ(std::string(QuotedArg(c.text.c_str(), c.maxChars, out, c.outSize)), c.quoted) << c.what;
    }
    char out[4];
    EXPECT_STREQ(QuotedArg(nullptr, 50, out, sizeof out), "");
}

TEST(WorkshopTexts, BoundedTextsStayInTheirBuffer) {
    char buffer[8];
    BoundedText text(buffer, sizeof buffer);
    // Six letters and one digit fill seven of the eight bytes and the terminator takes the last,
    // so the "2" and the later "xyz" are dropped.
    text.Add("abcdef").Format("%d", 12).Add("xyz");
    EXPECT_STREQ(text.Text(), "abcdef1");
    EXPECT_EQ(text.Length(), 7u);
    char small[4];
    BoundedText gbk(small, sizeof small);
    gbk.Add("a\xD2\xBB\xD2\xBB");
    EXPECT_STREQ(gbk.Text(), "a\xD2\xBB");
}

TEST(WorkshopTexts, TooltipsAreCutToTheirLimit) {
    // The filler makes stray writes visible: after a cut to three characters and a terminator, the
    // fifth byte must still be 'x'.
    std::string record(hook_tooltip::SIZE, 'x');
    HookRecord out(record.data(), record.size());
    PutTooltip(out, "abcdef", 3);
    EXPECT_EQ(record.substr(hook_tooltip::TEXT, 5), std::string("abc\0x", 5));
    const std::string longText(5000, 'L');
    // The limit leaves the terminator out: 4095 characters end at offset 4094 and the zero follows
    // at 4095, so the text field needs 4096 bytes.
    PutTooltip(out, longText.c_str(), 4095);
    EXPECT_EQ(record[hook_tooltip::TEXT + 4094], 'L');
    EXPECT_EQ(record[hook_tooltip::TEXT + 4095], '\0');
}

}  // namespace
