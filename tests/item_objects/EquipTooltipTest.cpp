// The equipment tooltip through the real library: the whole text of a
// strengthened item with an extra attribute, holes and a time limit, in
// lines and in one line, and the rules of its sections.
#include "TooltipFixture.h"

#include <functional>

#include "Gbk.h"
#include "IEquipItem.h"
#include "TooltipRecords.h"
#include "host/HostKeys.h"
#include "host/IActor.h"

namespace {

constexpr int HEAVY_SWORD = 10800001;  // the tooltip's item: a sword of type 82 from level 30

Record SwordRow(int id = HEAVY_SWORD) {
    Record r(equip_record::SIZE);
    r.I32(equip_record::ITEM_ID, id).Text(equip_record::NAME, "玄铁重剑").I8(equip_record::CLASS, 1);
    r.I16(equip_record::SUBCLASS, 82).I8(equip_record::POSITION, 0).I32(equip_record::DURABILITY, 5000);
    r.I16(equip_record::MIN_LEVEL, 30).I16(equip_record::MAX_LEVEL, -1).I8(equip_record::QUALITY, 3);
    r.I8(equip_record::REFINABLE, 1).I8(equip_record::TAKES_GEMS, 1).I8(equip_record::REPAIRABLE, 1);
    r.I8(equip_record::DISMANTLABLE, 1).I8(equip_record::TRADABLE, 1).I8(equip_record::TIME_LIMIT_KIND, 2);
    return r;
}

Record Attr(Record& r, size_t offset, int id, int kind, int value) {
    r.I8(offset, id).I8(offset + 1, kind).I16(offset + 2, value);
    return r;
}

// Strengthen 7, the extra attribute {15, kind 1, 10}, two filled holes (the
// second with two entries) and 101 seconds left.
Record SwordInstance() {
    Record r = InstanceOf(HEAVY_SWORD, 1, item_instance::LAYOUT_EQUIP);
    r.U32(item_instance::GUID, 0x5001).U32(item_instance::GUID + 4, 0x100);
    const size_t d = item_instance::EQUIP_DATA;
    r.I32(d + equip_data::DURABILITY, 5000).I32(d + equip_data::MAX_DURABILITY, 5000);
    r.I8(d + equip_data::QUALITY, 3).I8(d + equip_data::STRENGTHEN_LEVEL, 7);
    r.I8(d + equip_data::EXTRA_ATTR_COUNT, 1);
    Attr(r, d + equip_data::EXTRA_ATTRS, 15, 1, 10);
    r.I8(d + equip_data::HOLES, 2).I8(d + equip_data::HOLES_FILLED, 2);
    const size_t hole0 = d + equip_data::HOLE_BLOCKS;
    const size_t hole1 = hole0 + equip_data::HOLE_BLOCK_SIZE;
    r.I8(hole0, 1);
    Attr(r, hole0 + 1, 7, 1, 25);
    r.I8(hole1, 2);
    Attr(r, hole1 + 1, 9, 1, 15);
    Attr(r, hole1 + 5, 12, 1, 3);
    r.I8(d + equip_data::TIME_LIMIT_KIND, 2).I32(d + equip_data::SECONDS_LEFT, 101);
    return r;
}

constexpr int LOST_SKILL_SUIT = 502;  // its third tier's skill has no record
constexpr int LOST_SKILL_PIECE = 10800002;
constexpr int ODD_SUIT = 503;           // one of its two pieces names a position beyond the 19
constexpr int ODD_PIECE = 10800003;     // position 40
constexpr int PLAIN_PIECE = 10800004;   // position 1
constexpr int SPECIAL_FASHION = 15340198;  // a fashion item whose list at 251 replaces its slots

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

class EquipTooltipTest : public TooltipTest {
protected:
    void BeforeStart() override {
        AddRow(TABLE_EQUIPMENT, equip_record::SIZE, SwordRow());
        AddRow(TABLE_EQUIPMENT, equip_record::SIZE, SwordRow(SPECIAL_FASHION).I8(equip_record::CLASS, 6));
        // A piece of a suit whose third bonus is a skill without a record.
        const Record piece = SwordRow(LOST_SKILL_PIECE).I32(equip_record::SUIT_ID, LOST_SKILL_SUIT);
        AddRow(TABLE_EQUIPMENT, equip_record::SIZE, piece);
        host.tables().FindNumbered(TABLE_ITEM_NAMES)->AddRow(piece.Bytes());
        Record suit(suit_record::SIZE);
        suit.I32(suit_record::SUIT_ID, LOST_SKILL_SUIT).Text(suit_record::NAME, "残缺套装");
        suit.I32(suit_record::SKILLS + 8, 31199999);
        host.tables().FindNumbered(TABLE_SUITS)->AddRow(suit.Bytes());
        for (const auto& [id, position] : {std::pair{ODD_PIECE, 40}, std::pair{PLAIN_PIECE, 1}}) {
            const Record member = SwordRow(id).I32(equip_record::SUIT_ID, ODD_SUIT).I8(equip_record::POSITION, position);
            AddRow(TABLE_EQUIPMENT, equip_record::SIZE, member);
            host.tables().FindNumbered(TABLE_ITEM_NAMES)->AddRow(member.Bytes());
        }
        Record odd(suit_record::SIZE);
        odd.I32(suit_record::SUIT_ID, ODD_SUIT).Text(suit_record::NAME, "奇异套装");
        host.tables().FindNumbered(TABLE_SUITS)->AddRow(odd.Bytes());
    }
    void SetUp() override {
        TooltipTest::SetUp();
        host.MainPlayer();
    }
};

// The text of the item, section by section: title with the strengthen
// level, 3 + 3 + 1 stars, the progress and requirements, the extra
// attribute 15 shown as 14 with 44, the holes (the second entry of a block
// indented), durability, price, and 101 seconds shown as 2 minutes. On the
// shortcut bar the same text is one line.
TEST_F(EquipTooltipTest, TheWholeTextOfAStrengthenedItem) {
    const Record instance = SwordInstance();
    IHostItem* sword = MakeIn(CONTAINER_BAG, 10, ITEM_CATEGORY_EQUIP, HEAVY_SWORD, 1, &instance);
    const std::string expected =
        "/F16/C13玄铁重剑 +7/C00\n"
        "/F12☆☆☆★★★◆\n"
        "\n"
        "/C06晋级进度   0%\n"
        "/C00精炼等级   +7\n"
        "/C00等级需求   30/C00    /C00\n"
        "装备类型   剑\n"
        "/C00职业需求   无\n"
        "/C00/C02韧性          ＋44/C00\n"
        "\n"
        "◆/C02物理攻击  ＋25\n"
        "◆/C02物理防御  ＋15\n"
        "    /C02闪避  ＋3.00\n"
        "/C00/C00耐久度     50/50/C00\n"
        "/C00出售价格   0银两\n"
        "剩余时间   2分钟/C00\n"
        "限时类型   获得后计时/C00\n";
    const Shown shown = Hover(CONTAINER_BAG, 10);
    EXPECT_EQ(shown.answer, 1);
    EXPECT_EQ(shown.text, expected);

    // The attribute is shown as another, but the item's data keep their own.
    const bytes::View data(dynamic_cast<IEquipItem*>(sword->GetItem())->GetEquipData(), equip_data::SIZE);
    EXPECT_EQ(data.I8(equip_data::EXTRA_ATTRS), 15);
    EXPECT_EQ(data.U16(equip_data::EXTRA_ATTRS + 2), 10);

    std::string oneLine = expected;
    for (char& c : oneLine)
        if (c == '\n') c = ';';
    MakeIn(CONTAINER_SHORTCUT_BAR, 0, ITEM_CATEGORY_EQUIP, HEAVY_SWORD, 1, &instance);
    EXPECT_EQ(Hover(CONTAINER_SHORTCUT_BAR, 0).text, oneLine);
}

// What single fields of the record or instance change in the text.
TEST_F(EquipTooltipTest, TheRulesOfTheSections) {
    struct Case {
        const char* what;
        std::function<void(Record& row, Record& instance)> change;
        bool withInstance;
        int viewMode;
        const char* shown;     // a part the text holds ("" none)
        const char* notShown;  // a part it lacks ("" none)
    } cases[] = {
        {"strengthen 0 with data: an empty star line",
         [](Record&, Record& i) { i.I8(item_instance::EQUIP_DATA + equip_data::STRENGTHEN_LEVEL, 0); }, true, 0,
         "/C00\n/F12\n\n", "☆"},
        {"strengthen 0 without data: no star line", [](Record&, Record&) {}, false, 0, "/C00\n/F12装备后绑定\n", "☆"},
        {"a lowest level of 100: three spaces",
         [](Record& r, Record&) { r.I16(equip_record::MIN_LEVEL, 100); }, true, 0, "100/C00   /C00\n", ""},
        {"a lowest level of 99: four spaces", [](Record& r, Record&) { r.I16(equip_record::MIN_LEVEL, 99); }, true, 0,
         "99/C00    /C00\n", ""},
        {"type 80", [](Record& r, Record&) { r.I16(equip_record::SUBCLASS, 80); }, true, 0, "装备类型   未知装备\n", ""},
        {"type 108", [](Record& r, Record&) { r.I16(equip_record::SUBCLASS, 108); }, true, 0, "装备类型   未知装备\n", ""},
        {"100 seconds",
         [](Record&, Record& i) { i.I32(item_instance::EQUIP_DATA + equip_data::SECONDS_LEFT, 100); }, true, 0,
         "剩余时间   100秒", ""},
        {"3600 seconds",
         [](Record&, Record& i) { i.I32(item_instance::EQUIP_DATA + equip_data::SECONDS_LEFT, 3600); }, true, 0,
         "剩余时间   1小时", ""},
        {"a day and a second",
         [](Record&, Record& i) { i.I32(item_instance::EQUIP_DATA + equip_data::SECONDS_LEFT, 86401); }, true, 0,
         "剩余时间   2天", ""},
        {"no seconds left, ran out",
         [](Record&, Record& i) {
             i.I32(item_instance::EQUIP_DATA + equip_data::SECONDS_LEFT, 0);
             i.I32(item_instance::EQUIP_DATA + equip_data::RAN_OUT, 1);
         },
         true, 0, "/C04已过期", "剩余时间"},
        {"a definition viewed: no bind line", [](Record&, Record&) {}, false, 1, "", "绑定"},
        {"a pending bind",
         [](Record&, Record& i) { i.I8(item_instance::EQUIP_DATA + equip_data::PENDING_BIND, 2); }, true, 0,
         "/F12☆☆☆★★★◆\n拾取后绑定\n", ""},
        {"a lowest level the player lacks", [](Record& r, Record&) { r.I16(equip_record::MIN_LEVEL, 60); }, true, 0,
         "/C04等级需求   60", ""},
        {"neither refinable nor repairable, a fashion",
         [](Record& r, Record&) {
             r.I8(equip_record::REFINABLE, 0).I8(equip_record::REPAIRABLE, 0).I8(equip_record::CLASS, 6);
         },
         true, 0, "时装  不可精炼\n不可修理\n", "晋级进度"},
    };
    int id = HEAVY_SWORD + 900;  // ids no table of the world holds
    for (const Case& c : cases) {
        Record row = SwordRow(id);
        row.I8(equip_record::BIND_LINE_KIND, 1);
        Record instance = SwordInstance();
        instance.I32(item_instance::ITEM_ID, id);
        c.change(row, instance);
        AddRow(TABLE_EQUIPMENT, equip_record::SIZE, row);
        IHostItem* item = MakeIn(CONTAINER_BAG, 11, ITEM_CATEGORY_EQUIP, id, 1, c.withInstance ? &instance : nullptr);
        ASSERT_NE(item, nullptr) << c.what;
        const char* text = item->GetItem()->GetTooltip(nullptr, false, c.viewMode);
        ASSERT_NE(text, nullptr) << c.what;
        if (c.shown[0]) {
            EXPECT_TRUE(Has(text, c.shown)) << c.what << "\n" << hostsim::ToUtf8(text);
        }
        if (c.notShown[0]) {
            EXPECT_FALSE(Has(text, c.notShown)) << c.what << "\n" << hostsim::ToUtf8(text);
        }
        ++id;
    }
}

// A set bonus whose skill has no record turns the whole text into a fixed
// one; so does a missing skill data module.
TEST_F(EquipTooltipTest, ASetSkillThatCannotBeReadReplacesTheText) {
    IHostItem* piece = MakeIn(CONTAINER_BAG, 12, ITEM_CATEGORY_EQUIP, LOST_SKILL_PIECE);
    EXPECT_STREQ(piece->GetItem()->GetTooltip(nullptr, false, 0), "NULL pSkillDesc");
    host.RemovePeer(HOSTKEY_SKILL_DATA);
    host.Stop();
    host.Start();
    piece = MakeIn(CONTAINER_BAG, 12, ITEM_CATEGORY_EQUIP, LOST_SKILL_PIECE);
    EXPECT_STREQ(piece->GetItem()->GetTooltip(nullptr, false, 0), "NULL pCraftmind");
}

// A set member whose record names a position beyond the 19 is placed
// nowhere: the set counts and names only the other.
TEST_F(EquipTooltipTest, SetMembersOutsideThePositionsArePlacedNowhere) {
    for (const int id : {ODD_PIECE, PLAIN_PIECE}) {
        IHostItem* piece = MakeIn(CONTAINER_BAG, 12, ITEM_CATEGORY_EQUIP, id);
        const std::string text = piece->GetItem()->GetTooltip(nullptr, false, 0);
        EXPECT_TRUE(Has(text, "/C07奇异套装(0/1)\n")) << id << "\n" << hostsim::ToUtf8(text);
    }
}

// A refine entry's cap is the last entry of its row of table 77 for the
// attribute, times 1.6; without the row it is 0.
TEST_F(EquipTooltipTest, RefineCapsComeFromTheirRows) {
    for (const auto& [key, cap] : {std::pair{7711, "(上限96)"}, std::pair{7799, "(上限0)"}}) {
        Record row = SwordRow(HEAVY_SWORD + 50 + key % 10);
        row.I32(equip_record::REFINE_RANGE_KEYS, key);
        AddRow(TABLE_EQUIPMENT, equip_record::SIZE, row);
        Record instance = SwordInstance();
        instance.I32(item_instance::ITEM_ID, row.Data()[0] | row.Data()[1] << 8 | row.Data()[2] << 16 | row.Data()[3] << 24);
        instance.I8(item_instance::EQUIP_DATA + equip_data::REFINE_ATTR_COUNT, 1);
        Attr(instance, item_instance::EQUIP_DATA + equip_data::REFINE_ATTRS, 7, 1, 30);
        IHostItem* item = MakeIn(CONTAINER_BAG, 13, ITEM_CATEGORY_EQUIP, HEAVY_SWORD + 50 + key % 10, 1, &instance);
        EXPECT_TRUE(Has(item->GetItem()->GetTooltip(nullptr, false, 0), std::string("/C06物理攻击      ＋30") + cap))
            << key;
    }
}

// Counts read from the instance never reach past their blocks: 5 extra
// attributes, 2 refine entries, 3 holes of 6 entries each, 3 fashion
// entries, 6 entries of the special fashion list.
TEST_F(EquipTooltipTest, CountsFromTheInstanceStayInsideTheirBlocks) {
    const size_t d = item_instance::EQUIP_DATA;
    struct Case {
        const char* what;
        int id;
        std::function<void(Record&)> fill;
        const char* marker;
        size_t shown;
    } cases[] = {
        {"extra attributes",
         HEAVY_SWORD,
         [&](Record& r) {
             r.I8(d + equip_data::EXTRA_ATTR_COUNT, 9);
             for (size_t i = 0; i < 9; ++i) Attr(r, d + equip_data::EXTRA_ATTRS + 4 * i, 7, 1, 5);
         },
         "物理攻击", 5},
        {"refine entries",
         HEAVY_SWORD,
         [&](Record& r) {
             r.I8(d + equip_data::REFINE_ATTR_COUNT, 9);
             for (size_t i = 0; i < 9; ++i) Attr(r, d + equip_data::REFINE_ATTRS + 4 * i, 7, 1, 5);
         },
         "(上限", 2},
        {"holes",
         HEAVY_SWORD,
         [&](Record& r) {
             r.I8(d + equip_data::HOLES, 9).I8(d + equip_data::HOLES_FILLED, 9);
             for (size_t h = 0; h < 9; ++h) {
                 r.I8(d + equip_data::HOLE_BLOCKS + 28 * h, 1);
                 Attr(r, d + equip_data::HOLE_BLOCKS + 28 * h + 1, 9, 1, 5);
             }
         },
         "◆/C02", 3},
        {"entries of a hole",
         HEAVY_SWORD,
         [&](Record& r) {
             r.I8(d + equip_data::HOLES, 1).I8(d + equip_data::HOLES_FILLED, 1);
             r.I8(d + equip_data::HOLE_BLOCKS, 20);
             for (size_t j = 0; j < 9; ++j) Attr(r, d + equip_data::HOLE_BLOCKS + 1 + 4 * j, 9, 1, 5);
         },
         "物理防御", 6},
        {"fashion entries",
         SPECIAL_FASHION,
         [&](Record& r) {
             r.I8(d + equip_data::FASHION_COUNT, 9);
             for (size_t i = 0; i < 9; ++i)
                 r.I8(d + equip_data::FASHIONS + 6 * i, static_cast<int>(i % 3)).I8(d + equip_data::FASHIONS + 6 * i + 1, 1);
         },
         "已开启，未鉴定", 3},
        {"the special fashion list",
         SPECIAL_FASHION,
         [&](Record& r) {
             r.I16(d + equip_data::SPECIAL_ATTR_COUNT, 100);
             for (size_t i = 0; i < 6; ++i)
                 r.I8(d + equip_data::SPECIAL_ATTRS + 5 * i, 7).I16(d + equip_data::SPECIAL_ATTRS + 5 * i + 1, 3);
         },
         "/C34物理攻击", 6},
    };
    for (const Case& c : cases) {
        Record instance = SwordInstance();
        instance.I32(item_instance::ITEM_ID, c.id);
        // Only the block under test is filled.
        instance.I8(d + equip_data::EXTRA_ATTR_COUNT, 0).I8(d + equip_data::HOLES, 0).I8(d + equip_data::HOLES_FILLED, 0);
        c.fill(instance);
        IHostItem* item = MakeIn(CONTAINER_BAG, 14, ITEM_CATEGORY_EQUIP, c.id, 1, &instance);
        const std::string text = item->GetItem()->GetTooltip(nullptr, false, 0);
        EXPECT_EQ(Occurrences(text, c.marker), c.shown) << c.what << "\n" << hostsim::ToUtf8(text);
    }
}

// The head decoration shows for worn cells and view modes 2 and 3; its
// grade comes from a table of 20, which a value below 0 never indexes.
TEST_F(EquipTooltipTest, TheHeadDecorationSection) {
    constexpr int CROWN = 10600201;  // type 107, multiplier 150 (data/tooltips.lua)
    unsigned char character[character_record::SIZE] = {};
    host.tidings().ownCharacter = character;
    IHostItem* crown = MakeIn(CONTAINER_BAG, 15, ITEM_CATEGORY_EQUIP, CROWN);
    struct Case {
        int16_t value;
        int viewMode;
        std::vector<std::string> parts;
    } cases[] = {
        {215, 3, {"灵阶                  2\n", "灵级                  黑铁\n", "等级                  15\n",
                  "灵力值                40/3000\n", "增幅倍数              1.50\n", "生命上限+10750*1.50\n"}},
        {-15, 3, {"灵级                  \n", "等级                  -15\n", "灵力值                40/0\n"}},
        {215, 0, {}},
    };
    for (const Case& c : cases) {
        bytes::Writer(character, sizeof character).I16(character_record::VALUE, c.value);
        bytes::Writer(character, sizeof character).I16(character_record::CURRENT, 40);
        const std::string text = crown->GetItem()->GetTooltip(nullptr, false, c.viewMode);
        EXPECT_EQ(Has(text, "灵阶"), !c.parts.empty()) << c.value << " " << c.viewMode;
        for (const std::string& part : c.parts) EXPECT_TRUE(Has(text, part)) << c.value << ": " << hostsim::ToUtf8(part) << "\n" << hostsim::ToUtf8(text);
    }
    // Worn, it shows without a view mode.
    IHostItem* worn = MakeIn(CONTAINER_EQUIPPED, WORN_HEAD_DECORATION, ITEM_CATEGORY_EQUIP, CROWN);
    ASSERT_NE(worn, nullptr);
    EXPECT_TRUE(Has(Hover(CONTAINER_EQUIPPED, WORN_HEAD_DECORATION).text, "灵阶"));
}

// Limits of the kinds 5 to 8 show their end as a date of the host's zone; a
// moment the C library cannot convert shows no date.
TEST_F(EquipTooltipTest, TheEndDateOfALimit) {
    for (const auto& [end, date] : {std::pair{1800000000, "到期时间   2027-01-15 16:00"}, std::pair{-1, ""}}) {
        Record row = SwordRow(HEAVY_SWORD + 70 + (end < 0));
        row.I8(equip_record::TIME_LIMIT_KIND, 6);
        AddRow(TABLE_EQUIPMENT, equip_record::SIZE, row);
        Record instance = SwordInstance();
        instance.I32(item_instance::ITEM_ID, HEAVY_SWORD + 70 + (end < 0));
        instance.I32(item_instance::EQUIP_DATA + equip_data::END_TIME, end);
        IHostItem* item = MakeIn(CONTAINER_BAG, 16, ITEM_CATEGORY_EQUIP, HEAVY_SWORD + 70 + (end < 0), 1, &instance);
        const std::string text = item->GetItem()->GetTooltip(nullptr, false, 0);
        if (date[0]) {
            EXPECT_TRUE(Has(text, std::string("/C05") + date + "/C00")) << hostsim::ToUtf8(text);
        } else {
            EXPECT_FALSE(Has(text, "到期时间")) << hostsim::ToUtf8(text);
        }
    }
}

}  // namespace
