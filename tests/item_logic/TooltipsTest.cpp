// The tooltip hook and the item module's descriptions of general items
// through the real library: the texts of kinds of items, the shared
// sections (time limits, lock times, prices, expiry dates), the rules of
// empty cells, and the bounds of what the descriptions read.
#include "TooltipFixture.h"

#include "Gbk.h"
#include "TooltipRecords.h"
#include "host/IActor.h"

namespace {

constexpr int SCROLL = 21300001;       // class 'D' with a price in silver (data/tooltips.lua)
constexpr int GROWTH_ITEM = 21300002;  // class 'C', subclass 230, value 100
constexpr int RESERVOIR = 21300005;    // class ':', subclass 262
constexpr int ENERGY_SOURCE = 21300006;  // class 'H', subclass 260, with an energy-source row
constexpr int SPIRIT = 21300008;       // category 20, grade 3
constexpr int SKILL_SCROLL = 21300004; // class '=', subclass 48, teaching skill 31100201
constexpr int PRICED = 71400001;       // class 'D' priced in a currency the test sets
constexpr int LOCKABLE = 71400002;     // shows whether it can be locked
constexpr int TIMED = 71400003;        // a time limit of the instance's kind
constexpr int ENERGY = 71400004;       // class 'H', subclass 259
constexpr int LONG_NAMED = 71400005;   // a name of 16 GBK characters
constexpr int COUNTER_ITEM = 20758020;  // shows the player's third counter
constexpr int NOW = 1800000000;        // the stand-in's server seconds

class TooltipsTest : public TooltipTest {
protected:
    void BeforeStart() override {
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               GeneralRecord(PRICED, 'D', 34).Text(general_record::NAME, "铜钱袋").I8(general_record::HAS_PRICE, 1).I32(general_record::PRICE, 10));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               GeneralRecord(LOCKABLE, 'D', 34).Text(general_record::NAME, "玉佩").I8(general_record::SHOW_LOCK_LINE, 1));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               GeneralRecord(TIMED, 'D', 34).Text(general_record::NAME, "时限符").I8(general_record::TIME_LIMIT_KIND, 2));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               GeneralRecord(ENERGY, 'H', 259).Text(general_record::NAME, "能量石").I32(general_record::VALUE_LOW, 3));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               GeneralRecord(LONG_NAMED, 'D', 34).Text(general_record::NAME, "一二三四五六七八九十甲乙丙丁戊己"));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               GeneralRecord(COUNTER_ITEM, 'D', 34).Text(general_record::NAME, "功勋牌"));
    }

    // The description of an item put into bag cell 20 (with an instance when given).
    std::string Describe(int id, const Record* instance = nullptr) {
        MakeIn(CONTAINER_BAG, 20, wareloft()->GetItemCategory(id), id, 1, instance);
        return Hover(CONTAINER_BAG, 20).text;
    }
};

// A growth item of counts (2, 1, 0): factor 1.2 x 1.2 x 1.3, the value
// int(100 x 1.872) = 187 and a bonus of 87%.
TEST_F(TooltipsTest, TheGrowthItemsText) {
    Record instance = RealInstance(GROWTH_ITEM);
    instance.I32(item_instance::general::USES, 250);
    const unsigned char growth[] = {2, 1, 2, 2, 1};
    for (size_t i = 0; i < sizeof growth; ++i) instance.I8(43 + i, growth[i]);
    EXPECT_EQ(Describe(GROWTH_ITEM, &instance),
              "/F16/C03炽焰晶石/C00  /C05烈焰0 /C03锐利1 /C02坚韧2 /C00\n"
              "/F12充能道具\n"
              "增加物理攻击  187  (成长加成87%)\n"
              "可提升武器的攻击\n"
              "成长次数     3/8\n"
              "每次成长按种类提升倍率：\n"
              "倍率逐次相乘\n"
              "/C05140%  烈焰  0次/C00\n"
              "/C03130%  锐利  1次/C00\n"
              "/C02120%  坚韧  2次/C00\n"
              "剩余使用     3/100\n"
              "/C00售价         800 银票\n");
}

// A general item of class 'D': title, subclass, bind line, text and its price
// in silver.
TEST_F(TooltipsTest, TheGeneralItemsText) {
    EXPECT_EQ(Describe(SCROLL),
              "/F16/C00回城卷轴/C00\n"
              "/F12回城卷\n"
              "拾取后绑定\n"
              "使用后回到最近的城市\n"
              "/C00售价         50 银两\n");
}

// The currency byte names one of four units, read as 0 below and as 3 above
// them; two subclasses always name the second.
TEST_F(TooltipsTest, PriceUnits) {
    struct Case {
        int currency;
        int subclass;
        const char* unit;
    } cases[] = {{7, 34, "金券"}, {-1, 34, "银两"}, {2, 34, "金子"}, {0, 121, "银票"}, {3, 223, "银票"}};
    for (const Case& c : cases) {
        host.tables().FindNamed(TABLE_GENERAL_ITEMS)->Patch(PRICED, general_record::CURRENCY, std::string(1, static_cast<char>(c.currency)));
        host.tables().FindNamed(TABLE_GENERAL_ITEMS)->Patch(PRICED, general_record::SUBCLASS, std::string{static_cast<char>(c.subclass), 0});
        EXPECT_TRUE(Has(Describe(PRICED), std::string("售价         10 ") + c.unit + "\n")) << c.currency << " " << c.subclass;
    }
}

// Time limits: a duration rounded up by its unit, a date in the host's zone,
// no date for a moment the C library cannot convert, an expired line.
TEST_F(TooltipsTest, TimeLimitLines) {
    struct Case {
        int kind;
        int seconds;
        int date;
        const char* shown;
        const char* notShown;
    } cases[] = {
        {2, 100, 0, "限时         100秒\n", ""},
        {2, 101, 0, "限时         2分钟\n", ""},
        {2, 86401, 0, "限时         2天\n", ""},
        {4, 3601, 0, "剩余时间     2小时\n", ""},
        {6, 10, 1800000000, "到期时间     2027-01-15 16:00\n", ""},
        {6, 10, -1, "限时类型", "到期时间"},
        {2, 0, 0, "/C04已过期/C00\n", "限时  "},
    };
    for (const Case& c : cases) {
        Record instance = RealInstance(TIMED);
        instance.I8(item_instance::general::TIME_LIMIT_KIND, c.kind).I32(item_instance::general::SECONDS_LEFT, c.seconds);
        instance.I32(item_instance::general::END_TIME, c.date);
        const std::string text = Describe(TIMED, &instance);
        EXPECT_TRUE(Has(text, c.shown)) << c.kind << " " << c.seconds << "\n" << hostsim::ToUtf8(text);
        if (c.notShown[0]) {
            EXPECT_FALSE(Has(text, c.notShown)) << c.kind << "\n" << hostsim::ToUtf8(text);
        }
    }
}

// The lock end against the server's time: days, hours and minutes; minutes
// alone below an hour; the two locks without end; a lock line for an item
// that can be locked. The lock state follows the same end.
TEST_F(TooltipsTest, LockTimesAndStates) {
    struct Case {
        int lockTime;
        const char* line;
        int state;
    } cases[] = {
        {NOW + 86400 + 3600 + 60 + 1, "解锁剩余     1天1小时1分钟\n", 2},
        {NOW + 3599, "解锁剩余     59分钟\n", 2},
        {NOW + 4000, "解锁剩余     1小时6分钟\n", 2},
        {-1, "/C04已加锁/C00\n", 1},
        {-2, "/C04已加锁，解锁中/C00\n", 0},
        {NOW - 5, "可加锁\n", 0},
    };
    for (const Case& c : cases) {
        Record instance = RealInstance(LOCKABLE);
        instance.I32(item_instance::general::LOCK_TIME, c.lockTime);
        const std::string text = Describe(LOCKABLE, &instance);
        EXPECT_TRUE(Has(text, c.line)) << c.lockTime << "\n" << hostsim::ToUtf8(text);
        EXPECT_EQ(wareloft()->GetLockState(wareloft()->GetItem(CONTAINER_BAG, 20)), c.state) << c.lockTime;
    }
}

// The expiry date of the instance's layout, when it is still to come; a
// layout beyond the four that have one shows none.
TEST_F(TooltipsTest, ExpiryDates) {
    for (const auto& [layout, shown] : {std::pair{0, true}, std::pair{7, false}}) {
        Record instance = RealInstance(LOCKABLE, 1, static_cast<uint8_t>(layout));
        instance.I32(item_instance::general::EXPIRY_DATE, 1800000000 + 3600);
        EXPECT_EQ(Has(Describe(LOCKABLE, &instance), "有效期至 2027年1月15日17时\n"), shown) << layout;
    }
}

// Names are cut to 31 bytes, never inside a character.
TEST_F(TooltipsTest, TitlesCutNamesOnACharacter) {
    EXPECT_TRUE(Has(Describe(LONG_NAMED), "/F16/C00一二三四五六七八九十甲乙丙丁戊/C00\n"));
}

// A spirit at level 10 shows no next level; a level beyond its experience
// row counts as the row's last (the demo row holds 12 levels).
TEST_F(TooltipsTest, Spirits) {
    for (const auto& [level, shownLevel, next] : {std::tuple{9, 9, true}, std::tuple{10, 10, false}, std::tuple{200, 11, false}}) {
        Record instance = RealInstance(SPIRIT);
        instance.I32(43, 7).I8(47, level).I8(84, 100);
        const std::string text = Describe(SPIRIT, &instance);
        EXPECT_TRUE(Has(text, "器灵等级：" + std::to_string(shownLevel) + "\n")) << level << "\n" << hostsim::ToUtf8(text);
        EXPECT_EQ(Has(text, "下一级 "), next) << level;
        EXPECT_TRUE(Has(text, " - 灵禽")) << level;
    }
}

// A reservoir item whose instance lacks one maximum shows the table's values,
// with currents at a tenth of the maxima.
TEST_F(TooltipsTest, ReservoirPools) {
    Record instance = RealInstance(RESERVOIR);
    for (size_t pool = 0; pool < 4; ++pool) instance.I32(43 + 10 * pool, 7).I32(47 + 10 * pool, pool == 2 ? 0 : 70);
    const std::string text = Describe(RESERVOIR, &instance);
    EXPECT_TRUE(Has(text, "生效间隔  5秒\n")) << hostsim::ToUtf8(text);
    EXPECT_TRUE(Has(text, "生命储量:  5000/50000\n生命恢复:  500\n"));
    EXPECT_TRUE(Has(text, "法力储量:  1000/10000\n法力恢复:  100\n"));
}

// Energy items: the attribute that comes most often names a prefix (twice:
// the first); the strongest by its base names another, and an attribute
// without a base is no candidate. A source item takes its attributes from
// its row, and keeps them.
TEST_F(TooltipsTest, EnergyItems) {
    Record instance = RealInstance(ENERGY);
    instance.I8(43, 1).I8(44, 3);
    const int entries[][2] = {{5, 30}, {5, 20}, {7, 10}};
    for (size_t i = 0; i < 3; ++i) instance.I8(45 + 4 * i, entries[i][0]).I16(47 + 4 * i, entries[i][1]);
    std::string text = Describe(ENERGY, &instance);
    EXPECT_TRUE(Has(text, "/F16/C00双生锋锐能量石/C00\n")) << hostsim::ToUtf8(text);
    EXPECT_TRUE(Has(text, "/C01物理攻击     ＋10   /C00(200)\n")) << hostsim::ToUtf8(text);
    EXPECT_TRUE(Has(text, "每十分钟消耗精华   3\n"));

    // A count beyond the block shows the twelve entries that fit before the
    // expiry date.
    Record crowded = RealInstance(ENERGY);
    crowded.I8(43, 1).I8(44, 200);
    for (size_t i = 0; i < 15; ++i) crowded.I8(45 + 4 * i, 7).I16(47 + 4 * i, 10);
    text = Describe(ENERGY, &crowded);
    size_t lines = 0;
    for (size_t at = text.find("/C01物理攻击"); at != std::string::npos; at = text.find("/C01物理攻击", at + 1)) ++lines;
    EXPECT_EQ(lines, 12u) << hostsim::ToUtf8(text);

    Record source = RealInstance(ENERGY_SOURCE);
    text = Describe(ENERGY_SOURCE, &source);
    EXPECT_TRUE(Has(text, "/C03双生锋锐能量晶核/C00\n")) << hostsim::ToUtf8(text);
    const bytes::View kept(wareloft()->GetItem(CONTAINER_BAG, 20)->GetInstance(), item_instance::SIZE);
    EXPECT_EQ(kept.U8(43), 1);
    EXPECT_EQ(kept.U8(44), 4);
}

// A skill scroll names its skill, puts the skill's name where its text has
// the marker, and lists the positions the skill acts on (values above 18
// name none).
TEST_F(TooltipsTest, SkillScrolls) {
    const std::string text = Describe(SKILL_SCROLL);
    EXPECT_TRUE(Has(text, "/F16/C02剑诀卷轴·破甲斩/C00\n")) << hostsim::ToUtf8(text);
    EXPECT_TRUE(Has(text, "阅读后领悟【破甲斩】\n"));
    EXPECT_TRUE(Has(text, "作用部位：   武器、副手、衣服\n             头盔\n"));
}

TEST_F(TooltipsTest, CounterItemsShowTheirCounter) {
    host.peers().counters.values[2] = 42;
    EXPECT_EQ(Describe(COUNTER_ITEM), "/F16/C00功勋牌/C00\n/F12当前累计     42次\n");
}

// Empty cells: the bag's cells beyond its capacity, the pets' cells, the
// stats cells, the training line of the pet out, and the containers that
// answer nothing.
TEST_F(TooltipsTest, TheTextsOfEmptyCells) {
    host.peers().characterPanel.ownStats.text = "属性说明";
    host.peers().characterPanel.ownStats.hasText = true;
    struct Case {
        int container;
        int index;
        int answer;
        const char* text;
    } cases[] = {
        {CONTAINER_BAG, 24, 1, "点击此处开启背包格"},
        {CONTAINER_BAG, 30, 1, "点击此处开启此格之前的所有背包格"},
        {CONTAINER_BAG, 120, 1, ""},
        {CONTAINER_BAG, 3, 1, ""},
        {CONTAINER_PETS, 0, 1, "空宠物栏，可放入宠物"},
        {9, 0, 1, ""},
        {1204, 0, 1, "属性说明"},
        {84, 0, 1, ""},
        {116, 0, 1, "将物品放入此处"},
        {67, 0, 0, ""},
        {115, 0, 0, ""},
        {50, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const Shown shown = Hover(c.container, c.index);
        EXPECT_EQ(shown.answer, c.answer) << c.container << ":" << c.index;
        EXPECT_EQ(shown.text, c.text) << c.container << ":" << c.index;
    }
    // Container 86 shows the placeholder item while it is empty.
    EXPECT_TRUE(Has(Hover(CONTAINER_PLACEHOLDER, 0).text, "占位物品"));
    // An item whose object has no text gets an empty one.
    MakeIn(CONTAINER_BAG, 6, ITEM_CATEGORY_NO_TABLE, SCROLL);
    const Shown none = Hover(CONTAINER_BAG, 6);
    EXPECT_EQ(none.answer, 1);
    EXPECT_EQ(none.text, "");
}

// The training line of the pet out: the entry of its level in its growth
// row, levels 1 to 150; other levels read nothing.
TEST_F(TooltipsTest, ThePetTrainingLine) {
    constexpr int FOX = 40300001;
    host.MainPlayer().currentPetCell = 1;
    host.items().Container(CONTAINER_PETS, 0)->SetCapacity(3);
    for (const auto& [level, text] : {std::pair{2, "培养进度 9/200"}, std::pair{0, ""}, std::pair{151, ""}}) {
        Record instance = RealInstance(FOX, 1, item_instance::LAYOUT_PET);
        instance.I16(item_instance::pet::RANK, level).I32(40, 9);
        MakeIn(CONTAINER_PETS, 1, ITEM_CATEGORY_PET, FOX, 1, &instance);
        const Shown shown = Hover(10, 0);
        EXPECT_EQ(shown.answer, 1) << level;
        EXPECT_EQ(shown.text, text) << level;
    }
}

// The lock end of a territory animal lies in its host item's block, unless
// the host holds the animal.
TEST_F(TooltipsTest, TheLockStateOfATerritoryAnimal) {
    constexpr int ANIMAL = 21200001;  // class 'J' (category 21)
    hostsim::HostItem* animal = host.items().MakeItem(ITEM_CATEGORY_CLASS_J, ANIMAL);
    EXPECT_EQ(wareloft()->GetLockState(animal), 0);
    std::string block(host_lock_block::SIZE, '\0');
    bytes::Writer(block.data(), block.size()).I32(host_lock_block::LOCK_TIME, -1);
    animal->SetLockBlock(block);
    EXPECT_EQ(wareloft()->GetLockState(animal), 1);
    block[host_lock_block::HELD] = 1;
    animal->SetLockBlock(block);
    EXPECT_EQ(wareloft()->GetLockState(animal), 0);
    animal->Release();
}

// The values the tooltips read by category: subclass, lockable, lock line,
// time-limit kind and seconds left.
TEST_F(TooltipsTest, ItemProperties) {
    constexpr int SWORD = 10600101;  // type 82, a time limit of kind 2
    Record sword = RealInstance(SWORD, 1, item_instance::LAYOUT_EQUIP);
    sword.I32(item_instance::EQUIP_DATA + equip_data::SECONDS_LEFT, 77);
    IHostItem* equipment = MakeIn(CONTAINER_BAG, 1, ITEM_CATEGORY_EQUIP, SWORD, 1, &sword);
    Record timed = RealInstance(TIMED);
    timed.I32(item_instance::general::SECONDS_LEFT, 66);
    IHostItem* general = MakeIn(CONTAINER_BAG, 2, ITEM_CATEGORY_GENERAL, LOCKABLE, 1, &timed);
    IHostItem* card = MakeIn(CONTAINER_BAG, 3, ITEM_CATEGORY_CARD, 30100101);
    const struct {
        IHostItem* item;
        int values[5];
    } cases[] = {{equipment, {82, 0, 0, 2, 77}}, {general, {34, 0, 1, 0, 66}}, {card, {2, 0, 0, 0, 0}}};
    for (const auto& c : cases)
        for (int which = 0; which < 5; ++which)
            EXPECT_EQ(wareloft()->GetItemProperty(c.item, which), c.values[which]) << c.item->GetId() << " " << which;
    EXPECT_EQ(wareloft()->GetItemProperty(nullptr, 0), 0);
}

// An item that teaches a skill is named with the skill it teaches.
TEST_F(TooltipsTest, ASkillScrollsName) {
    const Record instance = RealInstance(SKILL_SCROLL);
    IHostItem* scroll = MakeIn(CONTAINER_BAG, 4, ITEM_CATEGORY_GENERAL, SKILL_SCROLL, 1, &instance);
    char name[64] = {};
    char colour[8] = {};
    scroll->GetItem()->GetNameAndColour(name, sizeof name, colour, sizeof colour);
    EXPECT_STREQ(name, "剑诀卷轴（破甲斩）");
    EXPECT_STREQ(colour, "/C02");
    char shortName[12] = {};
    scroll->GetItem()->GetNameAndColour(shortName, sizeof shortName, colour, sizeof colour);
    EXPECT_STREQ(shortName, "剑诀卷轴（");  // cut on a character
}

}  // namespace
